#include <gmock/gmock.h>

#include "packaging/tests/release.hpp"
#include "platform/processes/process.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"
#include "updater/tests/support/publisher.hpp"
#include "updater/window/progress_window.hpp"

namespace vumo::updater {
namespace {

using test::must;
using test::Release;
using testing::HasSubstr;

platform::CapturedRun updater(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {}) {
    return must(
        platform::run_captured({test::program_path("au_vumo"), std::move(arguments), {}, std::move(environment)}));
}

bool window_is_shown() {
    return must(platform::run_captured({"xwininfo", {"-name", "VUMO Field Manager Updater"}})).exit_code == 0;
}

/// The window's height on the screen, once it is shown.
int window_height() {
    const auto info = must(platform::run_captured({"xwininfo", {"-name", "VUMO Field Manager Updater"}})).output;
    const auto at = info.find("Height: ");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 8));
}

/// The window on a thread of its own, as the update run has it. The thread is left behind when the window never
/// closes, so that the test fails instead of hanging.
class WindowThread {
public:
    void open() {
        std::thread([messages = messages_, ended = ended_] {
            run_updater_window(Version{1, 3, 0, {"beta", "1"}}, *messages);
            *ended = true;
        }).detach();
    }

    void send(WindowMessage::Kind kind, std::string text = {}) { messages_->send_window_message({kind, text}); }
    [[nodiscard]] bool has_ended() const { return *ended_; }
    [[nodiscard]] bool has_taken_all() { return !messages_->receive_window_message(); }

private:
    std::shared_ptr<WindowMessages> messages_ = std::make_shared<WindowMessages>();
    std::shared_ptr<std::atomic<bool>> ended_ = std::make_shared<std::atomic<bool>>(false);
};

TEST(ProgressWindow, TakesAllThatWasSentBeforeItWasUp) {
    WindowThread window;
    for (int count = 0; count < 100; ++count) {
        window.send(WindowMessage::Kind::Downloading);
    }
    window.send(WindowMessage::Kind::Close);

    window.open();

    EXPECT_TRUE(test::eventually([&] { return window.has_ended(); }));
    EXPECT_TRUE(window.has_taken_all());
}

TEST(ProgressWindow, ClosesAtOnceWhenToldWhileShown) {
    WindowThread window;
    window.open();
    ASSERT_TRUE(test::eventually(window_is_shown));

    for (const auto kind :
         {WindowMessage::Kind::Downloading, WindowMessage::Kind::Installing, WindowMessage::Kind::Close}) {
        window.send(kind);
    }

    EXPECT_TRUE(test::eventually([&] { return window.has_ended() && !window_is_shown(); }));
}

TEST(ProgressWindow, AWordWiderThanTheWindowIsBrokenOntoLinesOfItsOwn) {
    // FLTK wraps only at spaces: a word that does not fit would run past both edges, and the window would not grow.
    const auto height_once_taller_than = [](const std::string& text, int height) {
        WindowThread window;
        window.open();
        window.send(WindowMessage::Kind::Error, text);
        EXPECT_TRUE(test::eventually([&] { return window_height() > height; }));
        const int grown = window_height();
        window.send(WindowMessage::Kind::Close);
        EXPECT_TRUE(test::eventually([&] { return window.has_ended() && !window_is_shown(); }));
        return grown;
    };
    // Three lines of error make the window grow from its first height.
    const int three_lines = height_once_taller_than("The setup failed:\nDisk full", 250);
    height_once_taller_than("The setup failed:\n" + std::string(45, 'W'), three_lines);
}

TEST(CommandLine, AllButTheTwoExactArgumentsExitWithTwo) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {}, {"zrt"}, {"zrt", "Check"}, {"zrt", "ch"}, {"check", "zrt"}, {"zrt", "check", "x"}, {"--version"}}) {
        const auto run = updater(arguments);
        EXPECT_EQ(run.exit_code, 2) << testing::PrintToString(arguments);
        EXPECT_EQ(run.output, "");
        EXPECT_THAT(run.errors, HasSubstr("<APP> <MODE>"));
    }
    const auto help = updater({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_THAT(help.output, HasSubstr("Wether to check for an update or run update"));
}

class Program : public testing::Test {
protected:
    Program() {
        Release("1.2.0").install_into(folder / "VUMO suite");
        publisher.announce("stable", {"1.3.0"});
    }

    const test::TempFolder folder;
    test::Publisher publisher;
};

TEST_F(Program, OffersAnUpdateAndInstallsItEvenWithoutADisplay) {
    const auto offer = updater({"zrt", "check"});
    EXPECT_EQ(offer.output, "Update available");
    EXPECT_EQ(offer.errors, "");

    publisher.offer("stable", {publisher.sign(Release("1.3.0").make_setup())});
    const auto update = updater({"zrt", "update"}, {{"DISPLAY", ""}, {"VUMO_LOG", "info"}});
    EXPECT_EQ(update.exit_code, 0);
    EXPECT_THAT(update.errors, HasSubstr("Got args: ClArgs { app: Zrt, mode: Update }"));
    EXPECT_THAT(update.errors, HasSubstr("Update successful"));
    EXPECT_TRUE(test::eventually([] { return test::started_versions() == "1.2.0\n1.3.0\n"; }));

    EXPECT_EQ(updater({"zrt", "check"}).output, "");
}

TEST_F(Program, ALoneCopyShowsItsWindowUntilTheSetupHasEnded) {
    const auto copy = folder / "au_vumo";
    std::filesystem::copy_file(test::program_path("au_vumo"), copy);
    const auto setup = folder.write("setup", "#!/bin/sh\nwhile [ -e \"$HOLD\" ]; do sleep 0.05; done\nexit 0\n");
    publisher.offer("stable", {publisher.sign(setup)});
    const auto hold = folder.write("hold", "");

    test::ChildProcess running({.program = copy, .arguments = {"zrt", "update"}, .environment = {{"HOLD", hold}}});
    EXPECT_TRUE(test::eventually(window_is_shown));
    std::filesystem::remove(hold);

    EXPECT_EQ(running.wait(), 0);
}

TEST_F(Program, AfterAnErrorTheWindowClosesByItselfAndTheOldAppStarts) {
    const auto run = updater({"zrt", "update"});

    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(run.errors, HasSubstr("Installation error: Failed to run VUMO Field Manager setup."));
    EXPECT_TRUE(test::eventually([] { return test::started_versions() == "1.2.0\n1.2.0\n"; }));
}

} // namespace
} // namespace vumo::updater
