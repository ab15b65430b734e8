// The simulator must never be what another benchmark measures.

#include <chrono>
#include <thread>

#include "benchmarks/figure.hpp"
#include "bus/telegram.hpp"
#include "simulator/links/net/net_session.hpp"
#include "simulator/links/shared_bus.hpp"
#include "simulator/scenario/scenario.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/paths.hpp"

namespace {

using namespace vumo;

constexpr double read_budget_seconds = 10e-6;

void measure_reads() {
    sim::SharedBus building{sim::load_scenario("full-bus"), sim::running_clock()};
    const auto measure = [&](const std::string& name, const std::function<void(sim::FieldBus&)>& read) {
        bench::report({.name = name,
                       .measured = bench::seconds_per_call([&] { building.use(read); }),
                       .reference = read_budget_seconds});
    };

    const bus::Bytes telegram = bus::frame_telegram_bytes({.unit = bus::VumoAddr{63, 59}}, bus::as_bytes("20"));
    measure("Simulator: a read telegram on a full bus",
            [&](sim::FieldBus& units) { units.transmit(sim::Link::Serial, telegram); });

    sim::NetSession session{false};
    building.use([&](sim::FieldBus& units) { session.run(units, {bus::NetCommand::OpenBusHandle, 1, {"1", "300"}}); });
    const sim::CommandRecord command{bus::NetCommand::ReadRam, 2, {"1", "63", "59", "32"}};
    measure("Simulator: a network read on a full bus", [&](sim::FieldBus& units) { session.run(units, command); });
}

void measure_idling() {
    constexpr std::chrono::duration<double> watch{3};
    test::ChildProcess simulator{{.program = test::program_path("vumo-sim"), .arguments = {"full-bus"}}};
    std::ignore = simulator.read_line();
    const double before = bench::processor_seconds(simulator.id());
    std::this_thread::sleep_for(watch);
    const double used = bench::processor_seconds(simulator.id()) - before;
    bench::report({.name = "Simulator: idle load of one core",
                   .unit = bench::Unit::Percent,
                   .measured = 100 * used / watch.count(),
                   .reference = 1});
}

} // namespace

int main() {
    measure_reads();
    measure_idling();
}
