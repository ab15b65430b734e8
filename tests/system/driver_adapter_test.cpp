// The editor's download through the driver, cut short by the central unit while it writes, ends in the editor's
// "failed" box and a false result, never in "complete"; it leaves no channel open, and once the unit is back the next
// download stores the whole image. Through a pulled serial adapter the driver's calls fail, and work again once it is
// back.

#include <functional>
#include <ostream>
#include <string>

#include "driver/status/applications.hpp"
#include "driver/vumo_driver.h"
#include "editor/model/tests/compiler_fixture.hpp"
#include "simulator/simulator.hpp"

namespace vumo::editor::test {
namespace {

using bus::MemType;
using testing::ElementsAre;

struct Fault {
    std::string what;
    std::function<void(sim::Simulator&)> inflict;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

const QString TimeoutBox = "Module timeout. Select a valid module.";

const Fault faults[] = {
    {.what = "the central unit drops the connection in place of a write",
     .inflict = [](sim::Simulator& building) { building.set_faults({.drop_at_command = 1}); }},
    {.what = "the central unit drops the connection between two writes",
     .inflict = [](sim::Simulator& building) { building.drop_connections(); }},
    {.what = "the central unit leaves the bus",
     .inflict = [](sim::Simulator& building) { building.central().set_plugged(false); }},
};

class DownloadFault : public Compiler, public testing::WithParamInterface<Fault> {
protected:
    DownloadFault() {
        unit.IP = QString::fromStdString(building.net_host());
        unit.Port = building.net_port();
        unit.Timeout = 5'000;
        project.Populate(3, 12, 1);
    }

    QStringList Download() {
        host.Boxes.clear();
        const bool done = unit.TransferToModule(File(".cfg"), window);
        EXPECT_EQ(done, host.Boxes.endsWith("Transfer to " + unit.IP + " complete"));
        EXPECT_FALSE(window.Shown || !applications.CreateAppClients().empty()) << "the channel is left open";
        return host.Boxes;
    }

    /// The words of the image that the unit does not hold.
    int WordsMissing() const {
        int missing = 0;
        const auto stored = building.central().read_words(MemType::Eeprom, 0, image.EndOffset() / 2);
        for (const auto& item : image.Items) {
            for (int at = item->Offset; at + 1 < item->Offset + item->Size(); at += 2) {
                const auto word = static_cast<std::uint16_t>((std::uint8_t(item->Data[at - item->Offset]) << 8) |
                                                             std::uint8_t(item->Data[at - item->Offset + 1]));
                missing += stored.at(static_cast<std::size_t>(at / 2)) != word;
            }
        }
        return missing;
    }

    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const driver::TVumoApplications applications;
    TRecordingTransferWindow window;
};

TEST_P(DownloadFault, FailsVisiblyAndTheNextDownloadStoresTheImage) {
    const auto& fault = GetParam();
    ASSERT_TRUE(Check());
    Generate();
    bool inflicted = false;
    window.OnProgress = [&] {
        if (!std::exchange(inflicted, true)) {
            fault.inflict(building);
        }
    };

    EXPECT_THAT(Download(), ElementsAre(TimeoutBox, QString("Transfer to %1:%2 failed").arg(unit.IP).arg(unit.Port)));
    EXPECT_GT(WordsMissing(), 0);
    // Smoke control stays switched off until a download succeeds.
    const auto enable = building.central().read_words(MemType::Eeprom, 64, 2);
    EXPECT_EQ((enable.at(0) | enable.at(1)) & 1, 0);

    building.set_faults({});
    building.central().set_plugged(true);
    window.OnProgress = [] {};
    EXPECT_THAT(Download(), ElementsAre("Transfer to " + unit.IP + " complete"));
    EXPECT_EQ(WordsMissing(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, DownloadFault, testing::ValuesIn(faults),
                         [](const auto& info) { return std::to_string(info.index); });

/// The editor downloads over the network only, so a pulled adapter cuts short the driver's own calls.
TEST(DriverOverTheAdapter, FailsOnceItIsPulledAndWorksOnceItIsBack) {
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const sim::UnitHandle module = building.module("00:01");
    const driver::TVumoApplications applications;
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
} // namespace vumo::editor::test
