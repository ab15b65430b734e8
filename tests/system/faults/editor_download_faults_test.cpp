// The Haze Editor's window, downloading a project through the driver while the central unit drops its connection or
// leaves the bus: the transfer window closes, the editor's boxes say that the transfer failed, smoke control stays off
// and no channel stays open; once the unit is back the next download completes and switches smoke control on again.
// The download's rows of truth_table.json run here too, in the same window, and so do those of a point's write while
// the central unit is online.

#include <QDate>
#include <QMessageBox>
#include <QProgressBar>
#include <functional>
#include <ostream>
#include <string>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "driver/status/applications.hpp"
#include "editor/model/control/modules.hpp"
#include "editor/model/points/bit_points.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/ui/tests/window_fixture.hpp"
#include "simulator/control/client.hpp"
#include "simulator/simulator.hpp"
#include "tests/system/faults/fault_names.hpp"
#include "tests/system/faults/truth_table.hpp"

namespace vumo::editor::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

struct Fault {
    std::string what;
    std::function<void(sim::Simulator&)> inflict;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

const Fault faults[] = {
    {.what = "the central unit drops the connection in place of a write",
     .inflict = [](sim::Simulator& building) { building.set_faults({.drop_at_command = 1}); }},
    {.what = "the central unit leaves the bus",
     .inflict = [](sim::Simulator& building) { building.central().set_plugged(false); }},
};

class EditorDownload : public TWindowTest {
protected:
    EditorDownload() {
        auto& unit = *Form->Context.Find<TVR2>();
        unit.IP = QString::fromStdString(Building.net_host());
        unit.Port = Building.net_port();
        unit.Timeout = 5'000;
        AddModule(AddFireCell("Hall"), "BIX", "M1");
    }

    /// Saves the project under that name, then checks, compiles and downloads it.
    void Download(const QString& name) {
        ChosenFile = PathOf(name);
        Run("SaveAsAction");
        Run("TransferAction");
    }

    /// Bit 0 of EEPROM 64 and of 65, which a download clears while it writes.
    std::pair<bool, bool> SmokeControlOn() const {
        const auto words = Building.central().read_words(bus::MemType::Eeprom, 64, 2);
        return {(words.at(0) & 1) != 0, (words.at(1) & 1) != 0};
    }

    sim::Simulator Building{sim::load_scenario("addressed"), {.clock = sim::stopped_clock()}};
    const driver::TVumoApplications Applications;
};

class EditorDownloadFault : public EditorDownload, public testing::WithParamInterface<Fault> {};

TEST_P(EditorDownloadFault, FailsInABoxAndTheNextDownloadCompletes) {
    bool inflicted = false;
    bool shown = false;
    const TTransferWatcher watcher([&](TTransferForm& form) {
        QObject::connect(form.Meter, &QProgressBar::valueChanged, [&] {
            if (!std::exchange(inflicted, true)) {
                GetParam().inflict(Building);
            }
        });
        QObject::connect(&form, &QObject::destroyed, [&] { shown = false; });
        shown = true;
    });

    Download("house.qxp");
    EXPECT_TRUE(inflicted);
    EXPECT_THAT(Boxes->take_texts(),
                ElementsAre("Module timeout. Select a valid module.", EndsWith(" failed"),
                            StartsWith("The Central Unit does not run its configuration: its user logic and smoke "
                                       "task are switched off")));
    EXPECT_FALSE(shown) << "the transfer window stays";
    EXPECT_EQ(SmokeControlOn(), std::pair(false, false));
    EXPECT_THAT(Applications.CreateAppClients(), testing::IsEmpty()) << "a channel stays open";

    Building.set_faults({});
    Building.central().set_plugged(true);
    Download("again.qxp");
    EXPECT_THAT(Boxes->take_texts(), ElementsAre(EndsWith(" complete")));
    EXPECT_EQ(SmokeControlOn(), std::pair(true, true));
}

INSTANTIATE_TEST_SUITE_P(Faults, EditorDownloadFault, testing::ValuesIn(faults),
                         [](const auto& info) { return vumo::test::case_name_of(info.param.what); });

// Nothing was lost with a connection that the central unit closed between two writes: the next write goes on a new
// one, once the unit behind it has said that it is the same.
TEST_F(EditorDownload, GoesOnOverANewConnectionWhereTheCentralUnitClosedTheOldOneBetweenTwoWrites) {
    bool inflicted = false;
    const TTransferWatcher watcher([&](TTransferForm& form) {
        QObject::connect(form.Meter, &QProgressBar::valueChanged, [&] {
            if (!std::exchange(inflicted, true)) {
                Building.drop_connections();
            }
        });
    });

    Download("house.qxp");
    EXPECT_TRUE(inflicted);
    EXPECT_THAT(Boxes->take_texts(), ElementsAre(EndsWith(" complete")));
    EXPECT_EQ(SmokeControlOn(), std::pair(true, true));
    EXPECT_THAT(Applications.CreateAppClients(), testing::IsEmpty()) << "a channel stays open";
}

class EditorTruthTable : public EditorDownload, public testing::WithParamInterface<vumo::test::TruthRow> {
protected:
    /// The central unit's whole EEPROM.
    static bus::Words ImageOf(const sim::Simulator& building) {
        constexpr std::size_t centralEepromWords = 0x40E0;
        return building.central().read_words(bus::MemType::Eeprom, 0, centralEepromWords);
    }

    /// What a download without faults leaves in a building like ours.
    bus::Words WrittenImage() {
        sim::Simulator reference{sim::load_scenario("addressed"), {.clock = sim::stopped_clock()}};
        auto& unit = *Form->Context.Find<TVR2>();
        unit.IP = QString::fromStdString(reference.net_host());
        unit.Port = reference.net_port();
        Download("reference.qxp");
        EXPECT_THAT(Boxes->take_texts(), ElementsAre(EndsWith(" complete"))) << "the reference download";
        return ImageOf(reference);
    }
};

TEST_P(EditorTruthTable, WhatTheBoxesSayIsWhatTheCentralUnitHolds) {
    const auto before = ImageOf(Building);
    // Once the download is under way, so that the fault falls on its writes rather than on opening the channel.
    bool inflicted = false;
    const TTransferWatcher watcher([&](TTransferForm& form) {
        QObject::connect(form.Meter, &QProgressBar::valueChanged, [&] {
            if (!std::exchange(inflicted, true)) {
                for (const auto& line : GetParam().commands()) {
                    const auto answer = sim::send_command(Building.control_address(), line);
                    EXPECT_TRUE(answer.has_value()) << line << ": " << answer.error();
                }
            }
        });
    });
    Download("house.qxp");
    ASSERT_TRUE(inflicted) << "the download did not get under way";
    const auto texts = Boxes->take_texts();
    const bool complete = !texts.empty() && texts.back().ends_with(" complete");
    // The unit's faults end, so that its memory reads as it is.
    (void)sim::send_command(Building.control_address(), "mend");
    const auto image = ImageOf(Building);
    const auto held = image == WrittenImage() ? "the image" : image == before ? "the old image" : "part of the image";
    if (held == std::string_view("part of the image")) {
        EXPECT_EQ(SmokeControlOn(), std::pair(false, false)) << "the unit runs part of an image";
    }
    vumo::test::expect_truth(GetParam(), {.success = complete, .text = fmt::format("{}", fmt::join(texts, " | "))},
                             {.value = held, .written = "the image", .old = "the old image"});
}

std::vector<vumo::test::TruthRow> RowsOf(std::string_view operation) {
    auto rows = vumo::test::truth_rows_of("editor");
    std::erase_if(rows, [&](const auto& row) { return row.operation != operation; });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(TruthTable, EditorTruthTable, testing::ValuesIn(RowsOf("editor's download")),
                         [](const auto& info) { return info.param.caseName(); });

class EditorClock : public EditorDownload, public testing::WithParamInterface<vumo::test::TruthRow> {};

TEST_P(EditorClock, WhatTheBoxesSayIsWhatTheCentralUnitsClockHolds) {
    const auto& row = GetParam();
    const auto central = Building.central();
    const bus::ParamNumber year = row.entry["param"].get<int>();
    // The simulated clock stands in a year past.
    const auto old = std::to_string(central.read(bus::MemType::Ram, year));
    const int thisYear = QDate::currentDate().year();
    // The image is in the unit by the time that its box shows, and the clock is set once the box is closed.
    bool inflicted = false;
    Boxes->answer_with([&](QMessageBox& box) {
        if (box.text().endsWith(" complete")) {
            inflicted = true;
            for (const auto& line : row.commands()) {
                const auto answer = sim::send_command(Building.control_address(), line);
                EXPECT_TRUE(answer.has_value()) << line << ": " << answer.error();
            }
        }
        box.close();
    });
    Download("house.qxp");
    ASSERT_TRUE(inflicted) << "the download did not complete";
    const auto texts = Boxes->take_texts();
    (void)sim::send_command(Building.control_address(), "mend");
    vumo::test::expect_truth(row, {.success = texts.size() == 1, .text = fmt::format("{}", fmt::join(texts, " | "))},
                             {.value = std::to_string(central.read(bus::MemType::Ram, year)),
                              .written = std::to_string(thisYear),
                              .old = old});
}

INSTANTIATE_TEST_SUITE_P(TruthTable, EditorClock, testing::ValuesIn(RowsOf("editor's clock setting")),
                         [](const auto& info) { return info.param.caseName(); });

class EditorOnlineWrite : public EditorDownload, public testing::WithParamInterface<vumo::test::TruthRow> {
protected:
    /// The damper module's output that closes its dampers, on the module that the row names.
    TVUMO_OutputBit& CloseDampers() const {
        const auto address = bus::group_and_station(*bus::parse_vumo_addr(GetParam().entry["unit"].get<std::string>()));
        auto& module = *ObjectAs<TGenericVUMO_Module>(&Node("M1"));
        module.SetGroupAddress(address.group);
        module.SetStationAddress(address.station);
        for (auto* point : module.AllOfType<TVUMO_OutputBit>()) {
            if (point->Parameter == GetParam().entry["param"].get<int>() && point->BitNumber == closeBit + 1) {
                return *point;
            }
        }
        throw std::logic_error("The module has no output that closes its dampers");
    }

    static constexpr int closeBit = 3;
};

TEST_P(EditorOnlineWrite, WhatThePointShowsIsWhatTheModuleHolds) {
    const auto& row = GetParam();
    TVUMO_OutputBit& point = CloseDampers();
    const auto module = Building.module(row.entry["unit"].get<std::string>());
    const auto memory = bus::MemType::Ram;
    const int parameter = row.entry["param"];
    const bus::Word old = module.read(memory, parameter);
    auto& unit = *Form->Context.Find<TVR2>();
    unit.StartOnline();
    for (const auto& line : row.commands()) {
        const auto answer = sim::send_command(Building.control_address(), line);
        EXPECT_TRUE(answer.has_value()) << line << ": " << answer.error();
    }

    // As the status column's editor, which "Set I/O" opens, hands on what was typed.
    point.SetText(nullptr, colStatus, "1");
    Settle();
    const QString shown = point.GetText(colStatus);
    unit.StopOnline();

    (void)sim::send_command(Building.control_address(), "mend");
    const auto hex = [](bus::Word word) { return fmt::format("{:04X}", word); };
    const bus::Word held = module.read(memory, parameter);
    // A number in the status column is the bit's value; "Device Error" and nothing claim none.
    const bool showsValue = shown == "0" || shown == "1";
    vumo::test::expect_truth(row,
                             {.success = shown == "1",
                              .text = shown.toStdString(),
                              .shown = showsValue ? std::optional(shown.toStdString()) : std::nullopt},
                             {.value = hex(held),
                              .written = hex(bus::with_bit(old, closeBit, true)),
                              .old = hex(old),
                              .shown = bus::bit_of(held, closeBit) ? "1" : "0"});
}

INSTANTIATE_TEST_SUITE_P(TruthTable, EditorOnlineWrite, testing::ValuesIn(RowsOf("editor's online write")),
                         [](const auto& info) { return info.param.caseName(); });

// A laptop taken to another building, or a central unit swapped, keeps the host and port that the project names. Once
// another central unit answers there, the editor's channel reaches none of the other building's modules, also where
// one answers at the same address, and its points say so; stopping and starting the online mode opens a new channel.
class EditorOnlineBehindTheSamePort : public TWindowTest {
protected:
    EditorOnlineBehindTheSamePort() {
        Building.emplace(sim::load_scenario("addressed"), sim::Options{.clock = sim::stopped_clock()});
        auto& unit = *Form->Context.Find<TVR2>();
        unit.IP = QString::fromStdString(Building->net_host());
        unit.Port = Building->net_port();
        unit.Timeout = 5'000;
        AddModule(AddFireCell("Hall"), "BIX", "M1");
    }

    /// The damper module's output that closes its dampers, on the module at 00:01.
    TVUMO_OutputBit& CloseDampers() const {
        for (auto* point : ObjectAs<TGenericVUMO_Module>(&Node("M1"))->AllOfType<TVUMO_OutputBit>()) {
            if (point->Parameter == outputs && point->BitNumber == closeBit + 1) {
                return *point;
            }
        }
        throw std::logic_error("The module has no output that closes its dampers");
    }

    static constexpr int outputs = 44;
    static constexpr int closeBit = 3;
    std::optional<sim::Simulator> Building;
};

TEST_F(EditorOnlineBehindTheSamePort, AWriteReachesNoModuleOfTheOtherBuilding) {
    auto& unit = *Form->Context.Find<TVR2>();
    TVUMO_OutputBit& point = CloseDampers();
    const auto set = [&](const char* value) {
        point.SetText(nullptr, colStatus, value);
        Settle();
        return point.GetText(colStatus);
    };
    unit.StartOnline();
    EXPECT_EQ(set("1"), "1");
    EXPECT_TRUE(bus::bit_of(Building->module("00:01").read(bus::MemType::Ram, outputs), closeBit));

    const auto port = Building->net_port();
    Building.reset();
    Building.emplace(sim::parse_scenario(R"({"central": {"type": "KV3", "address": "00:63", "firmware": "1.40"},
        "modules": [{"address": "00:01", "type": "QX2"}]})"),
                     sim::Options{.clock = sim::stopped_clock(), .net_port = port});
    const auto other = Building->module("00:01");
    const auto before = other.read(bus::MemType::Ram, outputs);
    // The first write may only find the old connection gone; the user tries again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_NE(set(attempt % 2 == 0 ? "1" : "0"), "1");
    }
    EXPECT_EQ(other.read(bus::MemType::Ram, outputs), before);

    unit.StopOnline();
    unit.StartOnline();
    EXPECT_EQ(set("1"), "1");
    EXPECT_TRUE(bus::bit_of(other.read(bus::MemType::Ram, outputs), closeBit));
    unit.StopOnline();
    (void)Boxes->take_texts();
}

} // namespace
} // namespace vumo::editor::test
