#include <thread>

#include "benchmarks/figure.hpp"
#include "driver/status/fields.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/private_home.hpp"
#include "tests/support/widgets.hpp"
#include "tray/ui/main_form.hpp"

namespace {

using namespace vumo;
using namespace std::chrono_literals;

void measure_idling() {
    constexpr auto watched = 10s;
    const test::ChildProcess program({.program = test::program_path("VUMODLLM")});
    std::this_thread::sleep_for(3s);
    const auto before = bench::processor_seconds(program.id());
    std::this_thread::sleep_for(watched);
    bench::report({.name = "Tray: idle, share of a core",
                   .unit = bench::Unit::Percent,
                   .measured = 100 * (bench::processor_seconds(program.id()) - before) / watched.count(),
                   .reference = 0.5});
}

void measure_full_table() {
    const driver::TVumoApplications table;
    std::vector<driver::TVumoApp> applications;
    while (auto application = table.ClaimSlot()) {
        for (auto& bus : application->Record().Busses) {
            bus = {.Active = true, .Communication = {.LastCommTime = driver::GetMsTick()}};
        }
        applications.push_back(*std::move(application));
    }
    test::start_qt();
    tray::TMainForm form(false, [] {});
    const auto tick = [&] { form.UpdateTimerTimer(); };
    const auto tick_after_change = [&] {
        table.RaiseUpdateCount();
        tick();
    };
    bench::report({.name = "Tray: a tick with 100 applications of 99 buses",
                   .measured = bench::median_seconds(21, tick),
                   .reference = 0.05});
    bench::report({.name = "Tray: such a tick that also rebuilds the outline",
                   .measured = bench::median_seconds(21, tick_after_change),
                   .reference = 0.05});
}

} // namespace

int main() {
    const test::PrivateHome home;
    measure_idling();
    measure_full_table();
}
