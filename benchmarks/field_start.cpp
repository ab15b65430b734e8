// How soon Field Manager shows its window, with the update check and the workbench's start as a user has them.

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "benchmarks/figure.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/private_home.hpp"

namespace {

using namespace vumo;

constexpr int runs = 7;

bool has_window(const test::ChildProcess& program) {
    const platform::Command search{.program = "xdotool",
                                   .arguments = {"search", "--onlyvisible", "--pid", std::to_string(program.id())}};
    return !test::must(platform::run_captured(search)).output.empty();
}

/// Ending the program is not counted. Its workbench then ends by itself.
double seconds_until_window() {
    const auto start = std::chrono::steady_clock::now();
    test::ChildProcess program({.program = test::program_path("vumo-field-manager")});
    if (!test::eventually([&] { return has_window(program); })) {
        throw std::runtime_error("The window did not appear");
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    program.kill();
    return taken.count();
}

} // namespace

int main() {
    const test::PrivateHome home;
    std::vector<double> times(runs);
    std::ranges::generate(times, seconds_until_window);
    std::ranges::sort(times);
    bench::report({.name = "Field Manager: first window", .measured = times[runs / 2], .reference = 1});
}
