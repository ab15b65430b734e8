#include <algorithm>
#include <cstring>

#include "tests/support/private_home.hpp"
#include "tray/model/bus_alarms.hpp"
#include "tray/model/grid_rows.hpp"

/// Fills a status block with the input, over and over, and reads all that the tray program reads.
extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    using namespace vumo;
    static const test::PrivateHome home;
    static const driver::TVumoApp application(0);

    const std::span block(reinterpret_cast<char*>(&application.Record()), sizeof(driver::RVumoApp));
    std::ranges::fill(block, 0);
    for (std::size_t offset = 0; size > 0 && offset < block.size(); offset += size) {
        std::memcpy(&block[offset], data, std::min(size, block.size() - offset));
    }

    std::ignore = tray::ApplicationRows(application);
    std::ignore = tray::TBusAlarms().Poll({&application, 1}, 0);
    if (const auto buses = application.ListedBuses(); !buses.empty()) {
        std::ignore = tray::BusRows(buses.front(), 0, [](auto) { return "a date"; });
    }
    return 0;
}
