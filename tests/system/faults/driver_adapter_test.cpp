// The driver's calls through a serial adapter that is pulled fail, without a hang, and work again on a channel opened
// once it is back. A write that a unit does not store as it was sent is a data error, over either link, and the unit
// keeps what the fault left. The editor's download, which goes over the network, meets its faults in
// editor_download_faults_test.cpp.

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include <gmock/gmock.h>

#include "driver/status/applications.hpp"
#include "driver/vumo_driver.h"
#include "simulator/simulator.hpp"
#include "tests/system/faults/fault_names.hpp"

namespace vumo::driver {
namespace {

using bus::MemType;
using testing::ElementsAre;

TEST(DriverOverTheAdapter, FailsOnceItIsPulledAndWorksOnceItIsBack) {
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const sim::UnitHandle module = building.module("00:01");
    const TVumoApplications applications;
    const auto write = [](int handle, int parameter) {
        int error = -1;
        vumo_write_eeprom(handle, 0, 1, parameter, 0x1234, &error);
        return error;
    };
    const int handle = vumo_open("", 0, 0, building.serial_link().c_str(), 38400);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(write(handle, 300), VUMO_OK);

    building.set_adapter_plugged(false);
    for (const int parameter : {301, 302}) {
        EXPECT_NE(write(handle, parameter), VUMO_OK) << parameter;
    }
    vumo_close(handle);
    EXPECT_THAT(applications.CreateAppClients(), testing::IsEmpty());

    building.set_adapter_plugged(true);
    const int again = vumo_open("", 0, 0, building.serial_link().c_str(), 38400);
    ASSERT_GE(again, 0);
    EXPECT_EQ(write(again, 301), VUMO_OK);
    vumo_close(again);
    EXPECT_THAT(module.read_words(MemType::Eeprom, 300, 3), ElementsAre(0x1234, 0x1234, 0));
}

/// How a unit answers a write, but holds another value than the one sent.
struct StoreFault {
    std::string what;
    std::set<sim::Location> sim::UnitFaults::* words;
    /// What the unit then holds.
    std::function<bus::Word(bus::Word old, bus::Word sent)> held;
};

void PrintTo(const StoreFault& fault, std::ostream* out) {
    *out << fault.what;
}

const StoreFault storeFaults[] = {
    {.what = "refuses the write",
     .words = &sim::UnitFaults::protected_words,
     .held = [](bus::Word old, bus::Word) { return old; }},
    {.what = "stores the word wrong",
     .words = &sim::UnitFaults::wrong_read_back,
     .held = [](bus::Word, bus::Word sent) { return static_cast<bus::Word>(sent ^ 1U); }},
};

/// The channel that the driver opens to the unit, and the unit.
struct Link {
    std::string what;
    std::function<int(const sim::Simulator&)> open;
    std::function<sim::UnitHandle(const sim::Simulator&)> unit;
};

void PrintTo(const Link& link, std::ostream* out) {
    *out << link.what;
}

constexpr int patience = 60'000;

const Link links[] = {
    {.what = "a module behind the serial adapter",
     .open = [](const sim::Simulator& building) { return vumo_open("", 0, 0, building.serial_link().c_str(), 38400); },
     .unit = [](const sim::Simulator& building) { return building.module("00:01"); }},
    {.what = "a module behind the central unit",
     .open =
         [](const sim::Simulator& building) {
             return vumo_open(building.net_host().c_str(), building.net_port(), patience, "COM1", 4800);
         },
     .unit = [](const sim::Simulator& building) { return building.module("00:01"); }},
    // It answers for its own memory without saying what it stored, unlike a module behind it.
    {.what = "the central unit itself",
     .open =
         [](const sim::Simulator& building) {
             return vumo_open(building.net_host().c_str(), building.net_port(), patience, "COM1", 4800);
         },
     .unit = [](const sim::Simulator& building) { return building.central(); }},
};

class DriverWrite : public testing::TestWithParam<std::tuple<StoreFault, Link>> {};

TEST_P(DriverWrite, AnotherStoredValueIsADataError) {
    const auto& [fault, link] = GetParam();
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const auto unit = link.unit(building);
    constexpr int parameter = 300;
    const auto old = unit.read(MemType::Eeprom, parameter);
    const auto sent = static_cast<bus::Word>(old ^ 0x1230U);
    unit.change_faults([&](sim::UnitFaults& faults) { (faults.*fault.words).insert({MemType::Eeprom, parameter}); });
    const int handle = link.open(building);
    ASSERT_GE(handle, 0);
    int error = -1;

    vumo_write_eeprom(handle, unit.address().group, unit.address().station, parameter, sent, &error);
    vumo_close(handle);

    EXPECT_EQ(error, VUMO_DATA_ERROR);
    EXPECT_EQ(unit.read(MemType::Eeprom, parameter), fault.held(old, sent));
}

INSTANTIATE_TEST_SUITE_P(Faults, DriverWrite,
                         testing::Combine(testing::ValuesIn(storeFaults), testing::ValuesIn(links)),
                         [](const auto& info) {
                             return test::case_name_of(std::get<1>(info.param).what + " " +
                                                       std::get<0>(info.param).what);
                         });

} // namespace
} // namespace vumo::driver
