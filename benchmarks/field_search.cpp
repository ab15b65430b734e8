// How long Field Manager's search takes at 4800 baud, against the time that the line itself demands.

#include "benchmarks/figure.hpp"
#include "bus/serial/line.hpp"
#include "fieldapp/app/tests/support/field_rig.hpp"
#include "tests/support/private_home.hpp"

using namespace std::chrono_literals;
using namespace vumo;

int main() {
    constexpr unsigned baud_rate = 4800;
    constexpr int addresses = 4 * 63;
    constexpr auto pause_per_address = 5ms;

    const test::PrivateHome home;
    field::FieldRig rig({.simulator = {.paced = true}, .server = {}});
    rig.connectOverSerial();

    std::vector<sim::TelegramRecord> telegrams;
    const double measured = bench::median_seconds(1, [&] {
        rig.building.clear_traffic();
        rig.search({0, 1}, {63, 63});
        telegrams = rig.building.telegrams();
    });

    std::chrono::duration<double> least = addresses * pause_per_address;
    for (const auto& [link, request, reply] : telegrams) {
        least += bus::wire_time(request.size() + reply.size(), baud_rate);
        least += reply.empty() ? bus::reply_timeout(baud_rate) : 0ms;
    }
    bench::report({.name = "Field Manager: search of the demo building at 4800 baud",
                   .measured = measured,
                   .reference_name = "wire time, time-outs and pauses",
                   .reference = least.count(),
                   .goal = 1.1});
}
