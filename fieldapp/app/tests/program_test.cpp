// The real program, started as a user would start it from a terminal.

#include <gmock/gmock.h>

#include "fieldapp/app/window/command_line.hpp"
#include "platform/processes/process.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/private_home.hpp"

namespace vumo::field {
namespace {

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

} // namespace
} // namespace vumo::field
