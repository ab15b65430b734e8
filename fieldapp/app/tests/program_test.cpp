// The real program, started as a user would start it from a terminal.

#include <thread>

#include <gmock/gmock.h>

#include "fieldapp/app/window/command_line.hpp"
#include "platform/processes/process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/private_home.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

TEST(Program, HelpIsPrintedWithoutStartingAnything) {
    const test::PrivateHome home;
    for (const auto& arguments : {std::vector<std::string>{"--help"}, {"-h"}, {"-platform", "offscreen", "--help"}}) {
        // Without a display a start would fail, and it would check for an update first.
        const auto ended =
            test::must(platform::run_captured({.program = test::program_path("vumo-field-manager"),
                                               .arguments = arguments,
                                               .environment = {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", "xcb"}}}));
        EXPECT_EQ(ended.exit_code, 0) << arguments.back();
        EXPECT_EQ(ended.output, usage);
        EXPECT_EQ(ended.errors, "");
    }
}

TEST(Program, AnArgumentThatNothingTakesIsRefusedBeforeAnythingStarts) {
    const test::PrivateHome home;
    // Qt's own options are taken out first, so that only the one that nothing takes is named.
    for (const auto& arguments :
         {std::vector<std::string>{"--bogus"}, {"building.cfg"}, {"-platform", "offscreen", "-x"}}) {
        // A window that starts in spite of the argument would never end by itself.
        std::stop_source giveUp;
        const std::jthread timer([&giveUp](const std::stop_token& ended) {
            std::ignore = test::eventually([&] { return ended.stop_requested(); }, 20s);
            giveUp.request_stop();
        });
        const auto ended = test::must(platform::run_captured({.program = test::program_path("vumo-field-manager"),
                                                              .arguments = arguments,
                                                              .environment = {{"QT_QPA_PLATFORM", "offscreen"}}},
                                                             giveUp.get_token()));
        EXPECT_EQ(ended.exit_code, 2) << arguments.back();
        EXPECT_EQ(ended.output, "");
        EXPECT_EQ(ended.errors, unexpectedArgumentText(arguments.back()));
    }
}

} // namespace
} // namespace vumo::field
