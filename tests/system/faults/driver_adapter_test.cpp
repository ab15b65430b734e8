// The driver's calls through a serial adapter that is pulled fail, without a hang, and work again on a channel opened
// once it is back. The editor's download, which goes over the network, meets its faults in
// editor_download_faults_test.cpp.

#include <gmock/gmock.h>

#include "driver/status/applications.hpp"
#include "driver/vumo_driver.h"
#include "simulator/simulator.hpp"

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

} // namespace
} // namespace vumo::driver
