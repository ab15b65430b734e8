#include <csignal>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/serial/serial_ports.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::test {
namespace {

platform::Command simulator(std::vector<std::string> arguments) {
    return {.program = program_path("vumo-sim"), .arguments = std::move(arguments)};
}

TEST(Program, AnnouncesItselfObeysCtlAndTidiesUp) {
    ChildProcess running{simulator({})};
    const auto line = nlohmann::json::parse(running.read_line());
    EXPECT_TRUE(std::filesystem::is_character_file(line.at("serial").get<std::string>()));
    EXPECT_EQ(std::filesystem::canonical(line.at("link").get<std::string>()), line.at("serial").get<std::string>());
    EXPECT_TRUE(line.at("net").get<std::string>().starts_with("127.0.0.1:"));

    EXPECT_EQ(must(run_captured(simulator({"ctl", "--control", line.at("control"), "write", "0:1", "ram", "5", "7"})))
                  .exit_code,
              0);
    EXPECT_EQ(must(run_captured(simulator({"ctl", "read", "0:1", "ram", "5"}))).output, "0007\n");

    running.send_signal(SIGTERM);
    EXPECT_EQ(running.wait(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(must(platform::virtual_ports_folder())));
    EXPECT_EQ(must(run_captured(simulator({"ctl", "list"}))).exit_code, 1);
}

TEST(Program, RefusesABadScenarioFile) {
    const TempFolder folder;
    const std::string file = folder.write("bad.json", R"({"modules": [{"type": "QX9"}]})");
    const auto run = must(run_captured(simulator({file})));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, "vumo-sim: " + file + ": modules[0].type: expected a device type such as \"QX2\"\n");
}

} // namespace
} // namespace vumo::test
