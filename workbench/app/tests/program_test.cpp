// The real program without a display. Its windows are tested in workbench/frontend/tests/.

#include <csignal>
#include <future>
#include <span>

#include <gmock/gmock.h>

#include "platform/text.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/temp_folder.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/tests/line_client.hpp"

namespace vumo::studio {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

platform::Command studio(std::vector<std::string> arguments, const std::filesystem::path& folder = {}) {
    return {.program = test::program_path("vumo-studio"),
            .arguments = std::move(arguments),
            .working_folder = folder,
            .environment = {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", "xcb"}}};
}

/// The exit code, standard output and standard error.
using Outcome = std::tuple<int, std::string, std::string>;

Outcome run(std::vector<std::string> arguments, const std::filesystem::path& folder = {}) {
    const auto ended = test::must(platform::run_captured(studio(std::move(arguments), folder)));
    return {ended.exit_code, ended.output, ended.errors};
}

/// A workbench that a client of its command server keeps alive.
struct Serving {
    test::ChildProcess process{studio({"server", "start"})};
    std::string start_line = process.read_line();
    LineClient client = LineClient::of_start_reply(start_line);

    std::string member(std::size_t index) const {
        return std::string(platform::split(start_line, '"').at(3 + 4 * index));
    }
    std::string token() const { return member(0); }
    std::string bus_server() const { return member(2); }
};

TEST(Program, AFirstStartReportsOnItsOwnStreams) {
    using testing::FieldsAre;
    EXPECT_EQ(run({"window", "list"}), Outcome(0, "[]\n", ""));
    EXPECT_EQ(run({"server", "stop"}), Outcome(0, "", ""));
    EXPECT_EQ(run({"--version"}), Outcome(0, "vumo-studio 1.22.0\n", ""));
    EXPECT_EQ(run({"dev"}), Outcome(1, "", "Failed to build window\n"));
    EXPECT_THAT(run({"-platform", "offscreen"}),
                FieldsAre(2, "", StartsWith("error: unexpected argument '-platform'")));
    EXPECT_THAT(run({"absent.dff"}), FieldsAre(2, "", StartsWith("error: File does not exist: /")));
}

TEST(Program, ASecondStartIsAnsweredByTheFirst) {
    const Serving first;
    const test::TempFolder elsewhere;
    elsewhere.write("broken.dff", "\xFF\x0A");

    EXPECT_EQ(run({"server", "start"}), Outcome(0, first.start_line + "\n", ""));
    EXPECT_EQ(run({"window", "close", "1"}), Outcome(0, "", ""));
    EXPECT_EQ(run({"broken.dff"}, elsewhere.path()), Outcome(1, "", "Dff parse error\n"));
    EXPECT_EQ(run({"dev"}), Outcome(1, "", "Failed to build window\n"));
    EXPECT_THAT(run({"--help"}), testing::FieldsAre(1, "", HasSubstr("\nUsage: vumo-studio")));
}

TEST(Program, TenSimultaneousStartsLeaveOneInstance) {
    std::vector<std::unique_ptr<test::ChildProcess>> starts;
    for (int count = 0; count < 10; ++count) {
        starts.push_back(std::make_unique<test::ChildProcess>(studio({"server", "start"})));
    }
    const auto line = starts.front()->read_line();
    std::optional client = LineClient::of_start_reply(line);
    for (const auto& start : std::span(starts).subspan(1)) {
        EXPECT_EQ(start->read_line(), line);
    }
    client.reset();
    for (const auto& start : starts) {
        EXPECT_EQ(start->wait(), 0);
    }
}

TEST(Program, AStartThatMeetsAnEndingInstanceTakesItsPlace) {
    std::vector<std::future<Outcome>> starts;
    for (int count = 0; count < 10; ++count) {
        starts.push_back(std::async(std::launch::async, [] { return run({"window", "list"}); }));
    }
    for (auto& start : starts) {
        EXPECT_EQ(start.get(), Outcome(0, "[]\n", ""));
    }
}

TEST(Program, StartsAfreshAfterACrashAndEndsCleanlyOnAnInterrupt) {
    Serving crashed;
    crashed.process.kill();

    Serving next;
    EXPECT_NE(next.token(), crashed.token());
    next.process.send_signal(SIGINT);
    EXPECT_EQ(next.process.wait(), 0);
    EXPECT_THAT(test::contents_of(log_folder() / "full.log"), HasSubstr("shutting down. Exit code: Some(0)"));
}

TEST(Program, ItsTokenOpensTheBusServerAndStaysOutOfTheLogs) {
    Serving serving;
    const auto status_with = [&](const std::string& token) {
        const auto curl = platform::run_captured(
            {.program = "curl",
             .arguments = {"--silent", "--noproxy", "*", "--output", "/dev/null", "--write-out", "%{http_code}",
                           "--oauth2-bearer", token, "http://" + serving.bus_server() + "/serial"}});
        return test::must(curl).output;
    };
    EXPECT_EQ(status_with(serving.token()), "200");
    EXPECT_EQ(status_with(std::string(43, 'A') + "="), "401");
    EXPECT_EQ(serving.client.ask("vumo-command-link\nserver start"), serving.start_line);
    serving.client.send("server stop\n");
    EXPECT_EQ(serving.process.wait(), 0);

    for (const auto* name : {"low_level_vumo.log", "vumo_server.log", "error.log", "full.log", "frontend.log"}) {
        EXPECT_THAT(test::contents_of(log_folder() / name), Not(HasSubstr(serving.token())));
    }
}

} // namespace
} // namespace vumo::studio
