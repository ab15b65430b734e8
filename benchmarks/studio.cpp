// How soon the workbench answers and shows a page, against a bare program with the same web view.

#include <algorithm>
#include <chrono>

#include "benchmarks/figure.hpp"
#include "platform/storage/files.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/private_home.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/tests/line_client.hpp"

namespace {

using namespace vumo;

constexpr int runs = 7;

platform::Command workbench(std::vector<std::string> arguments) {
    return {.program = test::program_path("vumo-studio"), .arguments = std::move(arguments)};
}

platform::Command bare_program() {
    return {.program = test::program_path("bare-web-view"), .environment = {{"QTWEBENGINE_DISABLE_SANDBOX", "1"}}};
}

/// The median time from starting the program until `wait` returns. Ending it is not counted.
double seconds_until(const platform::Command& command, const std::function<void(test::ChildProcess&)>& wait) {
    std::vector<std::chrono::duration<double>> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        test::ChildProcess program(command);
        wait(program);
        times.emplace_back(std::chrono::steady_clock::now() - start);
        program.kill();
    }
    std::ranges::sort(times);
    return times[runs / 2].count();
}

void first_line(test::ChildProcess& program) {
    std::ignore = program.read_line();
}

void loaded_line(test::ChildProcess& program) {
    while (program.read_line() != "loaded") {
    }
}

/// The page logs this line once it has loaded and has got its configuration.
void page_is_running(test::ChildProcess& /*program*/) {
    const auto log = studio::log_folder() / "frontend.log";
    if (!test::eventually([&] { return platform::read_file(log).value_or("").contains("Starting App"); })) {
        throw std::runtime_error("The page did not start");
    }
    std::filesystem::remove(log);
}

} // namespace

int main() {
    const test::PrivateHome home;
    const auto bare_start = seconds_until(bare_program(), first_line);
    bench::report({.name = "Workbench: start line",
                   .measured = seconds_until(workbench({"server", "start"}), first_line),
                   .reference_name = "start of a bare web view",
                   .reference = bare_start,
                   .goal = 1.5});
    bench::report({.name = "Workbench: start to a window's running page",
                   .measured = seconds_until(workbench({"dev"}), page_is_running),
                   .reference_name = "page of a bare web view",
                   .reference = seconds_until(bare_program(), loaded_line),
                   .goal = 2});

    test::ChildProcess serving(workbench({"server", "start"}));
    const auto keeps_it_alive = studio::LineClient::of_start_reply(serving.read_line());
    bench::report({.name = "Workbench: forwarded command",
                   .measured = seconds_until(workbench({"window", "list"}), first_line),
                   .reference_name = "start of a bare web view",
                   .reference = bare_start,
                   .goal = 1.5});
    bench::report({.name = "Workbench: memory without a window",
                   .unit = bench::Unit::Bytes,
                   .measured = bench::resident_bytes(serving.id()),
                   .reference = 100e6});
}
