// The editor's download through the driver, cut short by the central unit while it writes, ends in the editor's
// "failed" box and a false result, never in "complete"; it leaves no channel open, and once the unit is back the next
// download stores the whole image.

#include <functional>
#include <ostream>
#include <string>

#include "driver/status/applications.hpp"
#include "editor/model/tests/compiler_fixture.hpp"
#include "simulator/simulator.hpp"

namespace vumo::editor::test {
namespace {

using bus::MemType;
using testing::ElementsAre;

struct Fault {
    std::string what;
    std::function<void(sim::Simulator&)> inflict;
    /// The boxes that the editor shows besides its last one, which says that the transfer failed.
    QStringList boxes;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

const QString TimeoutBox = "Module timeout. Select a valid module.";

const Fault faults[] = {
    {.what = "the central unit drops the connection in place of a write",
     .inflict = [](sim::Simulator& building) { building.set_faults({.drop_at_command = 1}); },
     .boxes = {TimeoutBox}},
    {.what = "the central unit drops the connection between two writes",
     .inflict = [](sim::Simulator& building) { building.drop_connections(); },
     .boxes = {TimeoutBox}},
    {.what = "the central unit leaves the bus",
     .inflict = [](sim::Simulator& building) { building.central().set_plugged(false); },
     .boxes = {TimeoutBox}},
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

    auto boxes = fault.boxes;
    boxes += QString("Transfer to %1:%2 failed").arg(unit.IP).arg(unit.Port);
    EXPECT_EQ(Download(), boxes);
    EXPECT_GT(WordsMissing(), 0);
    EXPECT_THAT(building.central().read_words(MemType::Eeprom, 64, 2),
                testing::Each(testing::Not(testing::Truly([](auto word) { return word & 1; }))))
        << "smoke control is left switched off until a download succeeds";

    building.set_faults({});
    building.central().set_plugged(true);
    window.OnProgress = [] {};
    EXPECT_THAT(Download(), ElementsAre("Transfer to " + unit.IP + " complete"));
    EXPECT_EQ(WordsMissing(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, DownloadFault, testing::ValuesIn(faults),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
} // namespace vumo::editor::test
