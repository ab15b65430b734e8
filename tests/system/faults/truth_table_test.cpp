// Field Manager's rows of truth_table.json: each operation that writes a unit, run through the screens' own models
// against each fault of the simulator. What the screens then say is compared with what the simulated unit holds, read
// beside the bus: a success only with the written value in the unit, a failure otherwise, and no value that the bus
// did not give.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "bus/self_changing_words.hpp"
#include "fieldapp/app/controls/info_bar/info_bar_model.hpp"
#include "fieldapp/app/controls/screen_wrapper/reset_detectors/reset_detectors_model.hpp"
#include "fieldapp/app/controls/screen_wrapper/set_watchdog/set_watchdog_model.hpp"
#include "fieldapp/app/controls/search/result_row_modals/change_address_model.hpp"
#include "fieldapp/app/controls/search/search_results/search_result_cells.hpp"
#include "fieldapp/app/controls/search/search_results/search_results_model.hpp"
#include "fieldapp/app/screens/seq_addr/seq_addr_info_model.hpp"
#include "fieldapp/app/screens/seq_addr/seq_addr_results_model.hpp"
#include "fieldapp/app/tests/support/field_rig.hpp"
#include "fieldapp/app/vumo/operations/module_memory.hpp"
#include "simulator/control/client.hpp"
#include "simulator/wire/request.hpp"
#include "tests/support/qt_events.hpp"
#include "tests/system/faults/truth_table.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

using Row = test::TruthRow;

using Report = test::TruthReport;

/// Two QX2 with addresses, and one from the factory that waits to be addressed. The central unit's watchdog time is
/// not the one that the watchdog run writes, so that the run's write shows.
constexpr std::string_view building = R"({"central": {"watchdog": 20}, "modules": [
    {"address": "00:01", "type": "QX2"}, {"address": "00:02", "type": "QX2"}, {"type": "QX2"}]})";

/// A function test outlasts every row, so that what the unit holds does not depend on how long a row takes.
RigSetup buildingSetup() {
    RigSetup setup{.scenario = sim::parse_scenario(building)};
    setup.scenario.function_test_time = std::chrono::hours{1};
    return setup;
}

/// The rig of one row: connected over the network, the modules with addresses found, and the screens' models that
/// the operations use.
class Field {
public:
    Field() {
        rig.connectOverNet();
        rig.search({0, 1}, {0, 3});
        table.attach(*rig.states);
        infoBar.attach(*rig.states);
    }

    SearchResultId row(Address address) const { return rig.row(address); }

    /// Waits until the bus worker has served all that was asked before, whatever the bus answered: the commands that
    /// rank below the question whether a module exists are over once they are answered.
    void served() {
        FieldRig::require([&] { return rig.state.commandsAwaitingAnswer() == 0; }, "the commands' answers");
        (void)rig.answerOf<BusResult<bool>>(
            [&](auto context, auto done) { rig.controller.moduleExists(ModuleIdentifier::at({0, 1}), context, done); });
    }

    std::string infoBarText() const { return infoBar.text().toStdString(); }

    /// One full round of the rows' readings, after `served`.
    void readAgain(SearchResultId id) {
        const auto before = rig.state.getFoundSearchResult(id)->statusBitsUpdateTime;
        FieldRig::require(
            [&] {
                rig.clock.advance(100ms);
                const auto* found = rig.state.getFoundSearchResult(id);
                return found == nullptr || found->statusBitsUpdateTime != before;
            },
            "another reading of the row");
    }

    FieldRig rig{buildingSetup()};
    /// The unit that the operation writes, followed wherever its address goes.
    std::optional<sim::UnitHandle> unit;
    SearchResultsModel table;
    InfoBarModel infoBar;
};

/// An operation of Field Manager: what it writes, how it is done, and what the unit then holds.
struct Operation {
    /// What the unit holds once the write has been taken.
    std::string written;
    /// In place of `written` where that depends on the rest of the words: worked out from them before the run.
    std::function<std::string(Field&)> writtenFrom;
    std::function<void(Field&)> prepare = [](Field&) {};
    std::function<Report(Field&)> run;
    std::function<std::string(Field&)> held;
    /// What a screen that shows the word should show, where that differs from `held`.
    std::function<std::string(Field&)> shown;
};

std::string addressOf(const sim::UnitHandle& unit) {
    return bus::format_vumo_addr(unit.address());
}

std::string nameOf(Address address) {
    return bus::format_vumo_addr(
        bus::VumoAddr{static_cast<std::uint8_t>(address.group), static_cast<std::uint8_t>(address.station)});
}

/// Moves the module at 00:02.
Report changeAddress(Field& field, Address target) {
    const auto id = field.row({0, 2});
    ChangeAddressModel modal;
    field.table.buildCapabilities(id.value).modifyAddress();
    modal.attach(*field.rig.states);
    modal.setTable(&field.table);
    modal.setNewGroupAddress(target.group);
    modal.setNewStationAddress(target.station);
    modal.submit();
    FieldRig::require([&] { return !modal.isShown() || !modal.isBusy(); }, "the address change");
    const auto* found = field.rig.state.getFoundSearchResult(id);
    const auto shown = found != nullptr ? std::optional(nameOf(found->moduleIdentifier.address())) : std::nullopt;
    // The modal closes on a change that went as asked, and stays with its words otherwise; the row says where the
    // module is, so a move that it shows is a move that the screen claims.
    const bool closed = !modal.isShown();
    return {.success = closed && shown == nameOf(target),
            .text = closed ? "the modal closed" : modal.statusText().toStdString(),
            .shown = shown};
}

/// Where the module answers, and the words that hold its group, its station and its group bit.
std::string addressWordsOf(const std::string& address, const bus::Words& words) {
    return fmt::format("at {}, EEPROM 0 to 2 {:#06x} {:#06x} {:#06x}", address, words[0], words[1], words[2]);
}

std::string addressHeld(Field& field) {
    return addressWordsOf(addressOf(*field.unit), field.unit->read_words(bus::MemType::Eeprom, 0, 3));
}

/// The new group and station in their bits, with the group bit set as a move of a module in groups asks; the other
/// bits as they were.
std::string addressWritten(Field& field, Address target) {
    auto words = field.unit->read_words(bus::MemType::Eeprom, 0, 3);
    words[0] = static_cast<bus::Word>((words[0] & 0xFF00U) | target.group);
    words[1] = static_cast<bus::Word>((words[1] & 0x00FFU) | (target.station << 8U));
    words[2] |= 1U << 11U;
    return addressWordsOf(nameOf(target), words);
}

/// The address, and whether the module holds the confirmation that a QX1 or QX2 is written once it has taken it.
std::string addressAndConfirmationOf(const sim::UnitHandle& unit) {
    const auto parameter = memory::startIdentifying.parameter;
    const auto held = unit.read(bus::MemType::Eeprom, parameter);
    const bool isConfirmed =
        bus::holds_as_written(bus::UnitKind::Module, bus::MemType::Eeprom, static_cast<bus::ParamNumber>(parameter),
                              memory::startIdentifyingWord, held);
    return addressOf(unit) + (isConfirmed ? ", confirmed" : ", not confirmed");
}

Report addressSequentially(Field& field) {
    auto& rig = field.rig;
    SeqAddrInfoModel info;
    info.attach(*rig.states);
    rig.controller.setSeqAddrAddress({0, 3});
    rig.controller.startSeqAddr({0, 3});
    FieldRig::require([&] { return rig.state.seqAddrStatus() == ProcessStatus::ongoing; }, "the start");
    const auto module = rig.building.module("00:62");
    module.press();
    rig.building.clear_traffic();
    // A module that takes the address moves at once, and the screens follow once the worker has asked it and written
    // its confirmation. One that does not take it has had its chance once an offer of 00:03 has reached the bus since
    // the press, as the simulator lists a telegram only after the modules have heard it. A shorted line carries no
    // module an address, and Field Manager offers none while asking whether the address is free fails, so the screens
    // are given until it has read the short from the central unit. A count of telegrams would not do: the offers go on
    // from the start, and a test thread that falls behind finds the count reached before the module had its press, or
    // before the worker was done with it.
    const auto offeredSincePress = [&] {
        return std::ranges::any_of(rig.building.telegrams(), [](const sim::TelegramRecord& telegram) {
            const auto request = sim::parse_request(telegram.request);
            const auto* offer = request ? std::get_if<sim::AddressOffer>(&request->operation) : nullptr;
            return offer != nullptr && bus::format_vumo_addr(offer->address) == "00:03";
        });
    };
    bool shorted = false;
    rig.building.change_faults(
        [&](sim::BusFaults& faults) { shorted = faults.short_circuit != sim::ShortCircuit::None; });
    const auto knowsOfShort = [&] {
        const auto& unit = rig.state.centralUnitInfo();
        return unit && unit->boolFields.contains(CentralUnitField::shortedToGround) &&
               unit->boolFields.at(CentralUnitField::shortedToGround);
    };
    FieldRig::require(
        [&] {
            // Asked in this order, since the module may take an offer between the two questions.
            const bool offered = offeredSincePress();
            if (addressOf(module) == "00:03") {
                return rig.state.seqAddrAddress() != Address{0, 3};
            }
            return shorted ? knowsOfShort() : offered;
        },
        "the offer of 00:03");
    // What the screen and its rows say while it still waits for the module, before stopping changes it.
    Report report{.text = info.text().toStdString() + " | " + field.infoBarText()};
    SeqAddrResultsModel rows;
    rows.attach(*rig.states);
    for (const auto id : rig.state.seqAddrResultsOrder()) {
        const auto cell = rows.getCellValue(id.value, TextColumn::address);
        report.text += " | row " +
                       (cell ? fmt::format("{}: {}", cell->text.value_or("").toStdString(), cell->tooltip.toStdString())
                             : toString(cell.error()));
    }
    rig.controller.stopSeqAddr();
    FieldRig::require([&] { return rig.state.seqAddrStatus() != ProcessStatus::ongoing; }, "the end");
    for (const auto id : rig.state.seqAddrResultsOrder()) {
        const auto* result = rig.state.getSeqAddrResult(id);
        report.success = report.success || (result->device.has_value() && !result->unconfirmed);
        report.shown = bus::format_vumo_addr(bus::VumoAddr{static_cast<std::uint8_t>(result->groupAddress),
                                                           static_cast<std::uint8_t>(result->stationAddress)});
    }
    return report;
}

/// The watchdog column's "30 seconds" as the number, and "None" as the 0 that switches it off.
std::string shownSeconds(const std::string& text) {
    return text == "None" ? "0" : text.substr(0, text.find(' '));
}

/// The damper modules that the watchdog run writes, in the order of its walk; 00:62 waits for an address and is left.
constexpr std::array<Address, 2> watchdogModules{{{0, 1}, {0, 2}}};
constexpr int watchdogSeconds = 30;

Report setWatchdogs(Field& field) {
    SetWatchdogModel modal;
    modal.attach(*field.rig.states);
    modal.setWatchdogTime(QString::number(watchdogSeconds));
    modal.setWatchdogs();
    FieldRig::require([&] { return modal.face() == SetWatchdogModel::Result; }, "the watchdogs");
    field.served();
    std::vector<std::string> cells;
    for (const auto address : watchdogModules) {
        const auto cell = getTextValue(field.rig.state, field.row(address), TextColumn::watchdog);
        cells.push_back(
            fmt::format("{} {}", nameOf(address),
                        cell ? shownSeconds(cell->text.value_or("").toStdString()) : toString(cell.error())));
    }
    return {.success = modal.outcome() == SetWatchdogModel::Succeeded,
            .text = modal.resultText().toStdString(),
            .shown = fmt::format("{}", fmt::join(cells, ", "))};
}

/// What the row of 00:01 shows of a status bit, and nothing where it shows that the bit could not be read.
std::optional<std::string> shownBit(Field& field, PrimaryStatusBit bit) {
    const auto value = getStatusValue(field.rig.state, field.row({0, 1}), bit);
    if (!value.has_value() || !value->has_value()) {
        return std::nullopt;
    }
    return **value ? "on" : "off";
}

/// What the unit's status flag is, in the terms of `shownBit`.
std::string flagOf(Field& field, sim::StatusFlag flag) {
    return field.unit->flag(flag) ? "on" : "off";
}

Report testFunction(Field& field) {
    const auto id = field.row({0, 1});
    field.rig.controller.runFunctionTest(id);
    field.served();
    const auto text = field.infoBarText();
    field.readAgain(id);
    const auto* found = field.rig.state.getFoundSearchResult(id);
    const bool shownRunning = found->functionTestStatus == FunctionTestStatus::isRunning ||
                              found->functionTestStatus == FunctionTestStatus::wasSuccessful;
    return {.success = shownRunning && !field.rig.state.functionTestError(),
            .text = text + (shownRunning ? " | the row shows the test" : " | the row shows no test"),
            .shown = shownBit(field, PrimaryStatusBit::functionTest)};
}

/// What the row of 00:01 and the info bar say once a reset has ended: a success only when the row shows no smoke and no
/// notice says that a detector or the commands were left otherwise.
Report detectorOutcome(Field& field) {
    const auto id = field.row({0, 1});
    field.served();
    const auto text = field.infoBarText();
    // The first readings may have been asked before the reset, or answered from the server's cache.
    const auto smokeShown = [&] { return getStatusValue(field.rig.state, id, PrimaryStatusBit::sdSmokeDetected); };
    for (int reading = 0; reading < 10 && smokeShown() != StatusBitValue(false); ++reading) {
        field.readAgain(id);
    }
    const auto smoke = smokeShown();
    const auto& state = field.rig.state;
    return {.success = smoke.has_value() && *smoke == false && !state.commandsNotKept() && !state.detectorsNotReset(),
            .text =
                (smoke ? std::string(*smoke == true ? "smoke" : "no smoke") : toString(smoke.error())) + " | " + text,
            .shown = shownBit(field, PrimaryStatusBit::sdSmokeDetected)};
}

/// From the row's menu.
Report resetDetector(Field& field) {
    field.rig.controller.resetSmokeDetector(field.row({0, 1}));
    return detectorOutcome(field);
}

/// Through the overlay of the search bar's command, which closes at the end of the walk, whatever it met.
Report resetAllDetectors(Field& field) {
    ResetDetectorsModel overlay;
    overlay.attach(*field.rig.states);
    field.rig.states->confirmResetDetectors.open();
    overlay.reset();
    FieldRig::require([&] { return !overlay.isShown(); }, "the end of the walk");
    return detectorOutcome(field);
}

constexpr std::string_view newIpAddress = "127.0.0.2";

Report changeIpAddress(Field& field) {
    auto& state = field.rig.state;
    field.rig.controller.changeIpAddress(std::string(newIpAddress));
    FieldRig::require([&] { return state.changeIpAddressSuccessTime() || state.changeIpAddressError(); },
                      "the IP address change");
    // The card shows the address that the unit holds below the one at which it is reached, where the two differ.
    std::optional<std::string> shown;
    if (const auto& info = state.centralUnitInfo(); info && info->storedIpAddress) {
        shown = info->storedIpAddress;
    } else if (info && info->stringFields.contains(CentralUnitField::ipAddress)) {
        shown = info->stringFields.at(CentralUnitField::ipAddress);
    }
    return {.success = state.changeIpAddressSuccessTime().has_value() && !state.changeIpAddressError(),
            .text = field.infoBarText(),
            .shown = shown};
}

/// The damper modules' watchdog words, which hold the time in their high byte, and the central unit's, which holds it
/// in its low byte. `time` gives each the time that the run would write, with the rest of the word as it is.
std::string watchdogWordsOf(Field& field, std::optional<int> time = std::nullopt) {
    std::vector<std::string> words;
    for (const auto address : watchdogModules) {
        auto word = field.rig.building.module(nameOf(address)).read(bus::MemType::Eeprom, 3);
        if (time) {
            word = static_cast<bus::Word>((word & 0x00FFU) | (*time << 8U));
        }
        words.push_back(fmt::format("{} {:#06x}", nameOf(address), word));
    }
    auto central = field.rig.building.central().read(bus::MemType::Eeprom, 66);
    if (time) {
        central = static_cast<bus::Word>((central & 0xFF00U) | *time);
    }
    // Only the bits that the central unit keeps: it clears the others by itself once it has acted on them.
    const auto kept = bus::self_changing_word(bus::UnitKind::CentralUnit, bus::MemType::Eeprom, 66, central)->kept;
    words.push_back(fmt::format("central unit {:#06x}", central & kept));
    return fmt::format("{}", fmt::join(words, ", "));
}

/// The times that the column should show, whatever else the words hold.
std::string watchdogsShownOf(Field& field) {
    std::vector<std::string> times;
    for (const auto address : watchdogModules) {
        const auto word = field.rig.building.module(nameOf(address)).read(bus::MemType::Eeprom, 3);
        times.push_back(fmt::format("{} {}", nameOf(address), word >> 8U));
    }
    return fmt::format("{}", fmt::join(times, ", "));
}

/// What the command led to, and the whole command word, whose bits other than the command's own must stay clear.
std::string commandsOf(Field& field, std::string_view outcome) {
    return fmt::format("{}, commands {:#06x}", outcome, field.unit->read(bus::MemType::Ram, 44));
}

std::string ipAddressOf(const sim::UnitHandle& central) {
    const auto words = central.read_words(bus::MemType::Eeprom, 8, 4);
    return fmt::format("{}.{}.{}.{}", words[0], words[1], words[2], words[3]);
}

Operation addressChangeTo(Address target) {
    return {.writtenFrom = [target](Field& f) { return addressWritten(f, target); },
            .run = [target](Field& f) { return changeAddress(f, target); },
            .held = addressHeld,
            .shown = [](Field& f) { return addressOf(*f.unit); }};
}

/// 00:01 has seen smoke, and the row shows it.
Operation detectorResetBy(std::function<Report(Field&)> run) {
    return {
        .written = "reset, commands 0x0000",
        .prepare =
            [](Field& f) {
                f.unit->trip_detector();
                FieldRig::require(
                    [&] {
                        f.rig.clock.advance(100ms);
                        const auto smoke =
                            getStatusValue(f.rig.state, f.row({0, 1}), PrimaryStatusBit::sdSmokeDetected);
                        return smoke.has_value() && *smoke == true;
                    },
                    "the smoke to be shown");
            },
        .run = std::move(run),
        .held =
            [](Field& f) { return commandsOf(f, f.unit->flag(sim::StatusFlag::SmokeDetected) ? "smoke" : "reset"); },
        .shown = [](Field& f) { return flagOf(f, sim::StatusFlag::SmokeDetected); }};
}

/// Once for a fault on the first damper module that it writes, once for one on the central unit, which it writes last.
const Operation watchdogRun{.writtenFrom = [](Field& f) { return watchdogWordsOf(f, watchdogSeconds); },
                            .run = setWatchdogs,
                            .held = [](Field& f) { return watchdogWordsOf(f); },
                            .shown = watchdogsShownOf};

const std::map<std::string, Operation, std::less<>> operations{
    {"address change", addressChangeTo({0, 9})},
    {"group change", addressChangeTo({61, 2})},
    {"sequential addressing",
     {.written = "00:03, confirmed",
      .run = addressSequentially,
      .held = [](Field& f) { return addressAndConfirmationOf(*f.unit); },
      .shown = [](Field& f) { return addressOf(*f.unit); }}},
    {"watchdogs", watchdogRun},
    {"central unit's watchdog", watchdogRun},
    {"function test",
     {.written = "testing, commands 0x0000",
      .run = testFunction,
      .held = [](Field& f) { return commandsOf(f, f.unit->flag(sim::StatusFlag::FunctionTest) ? "testing" : "idle"); },
      .shown = [](Field& f) { return flagOf(f, sim::StatusFlag::FunctionTest); }}},
    {"detector reset", detectorResetBy(resetDetector)},
    {"reset of all detectors", detectorResetBy(resetAllDetectors)},
    {"central unit's address",
     {.written = std::string(newIpAddress),
      .run = changeIpAddress,
      .held = [](Field& f) { return ipAddressOf(*f.unit); }}},
};

/// The fault's control commands, for the word that the operation writes.
void inflict(Field& field, const Row& row) {
    for (const auto& line : row.commands()) {
        const auto answer = sim::send_command(field.rig.building.control_address(), line);
        ASSERT_TRUE(answer.has_value()) << line << ": " << answer.error();
    }
}

class TruthTable : public testing::TestWithParam<Row> {};

TEST_P(TruthTable, WhatTheScreensSayIsWhatTheUnitHolds) {
    const auto& row = GetParam();
    const auto& operation = operations.at(row.operation);
    Field field;
    const std::string unit = row.entry["unit"];
    field.unit = unit == "central" ? field.rig.building.central() : field.rig.building.module(unit);
    operation.prepare(field);
    const auto old = operation.held(field);
    const auto written = operation.writtenFrom ? operation.writtenFrom(field) : operation.written;
    ASSERT_NO_FATAL_FAILURE(inflict(field, row));

    const auto report = operation.run(field);
    const auto held = operation.held(field);
    test::expect_truth(
        row, report,
        {.value = held, .written = written, .old = old, .shown = operation.shown ? operation.shown(field) : held});
}

INSTANTIATE_TEST_SUITE_P(FieldManager, TruthTable, testing::ValuesIn(test::truth_rows_of("field manager")),
                         [](const auto& info) { return info.param.caseName(); });

/// The table's dropped connection strikes the first command, an offer, which is made again. Here it strikes once the
/// module has taken the address, while it is asked there: the screens must not say that it does not answer.
TEST(SequentialAddressing, AModuleThatCouldNotBeAskedIsNeitherAddressedNorSilent) {
    Field field;
    auto& rig = field.rig;
    SeqAddrInfoModel info;
    info.attach(*rig.states);
    auto module = rig.building.module("00:62");
    module.press();
    // Asking whether 00:03 is free, the offer that the module takes, then the second of the enquiry's three commands.
    ASSERT_TRUE(sim::send_command(rig.building.control_address(), "drop 4").has_value());
    rig.controller.setSeqAddrAddress({0, 3});
    rig.controller.startSeqAddr({0, 3});
    FieldRig::require([&] { return !rig.state.seqAddrResultsOrder().empty(); }, "the module at 00:03");

    EXPECT_EQ(addressOf(module), "00:03");
    EXPECT_EQ(info.text().remove("<b>").remove("</b>").toStdString(),
              "A module took 00:03, but whether it answers there could not be checked: Network error");
    EXPECT_EQ(field.infoBarText(), "Sequentially addressing:  Modules addressed: 0  |  Not checked: 1");
    rig.controller.stopSeqAddr();
    FieldRig::require([&] { return rig.state.seqAddrStatus() != ProcessStatus::ongoing; }, "the end");
}

TEST(TruthTableFile, RefusesAnOperationThatLeavesOutAFaultOrThatNoRigRuns) {
    auto table = test::truth_table();
    auto& rows = table["operations"][0]["rows"];
    rows.erase("short circuit");
    EXPECT_THAT([&] { test::check_truth_table(table); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::HasSubstr(R"(address change has no row for the fault "short circuit")")));

    rows["short circuit"] = {{"reports", "failure"}, {"holds", "nothing"}};
    EXPECT_THAT([&] { test::check_truth_table(table); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("address change / short circuit")));

    rows["short circuit"] = {{"reports", "failure"}, {"holds", "old"}, {"names", nlohmann::json::array()}};
    EXPECT_THAT([&] { test::check_truth_table(table); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("is a text or a list of texts")));

    rows["short circuit"] = {{"reports", "failure"}, {"holds", "old"}};
    table["operations"][0]["program"] = "fieldmanager";
    EXPECT_THAT([&] { test::check_truth_table(table); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::HasSubstr("address change is run by no program that has a rig of the table")));
}

} // namespace
} // namespace vumo::field
