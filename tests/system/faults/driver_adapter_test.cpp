// The driver's calls through a serial adapter that is pulled fail, without a hang, and work again on a channel opened
// once it is back. A write that a unit does not store as it was sent is a data error, in either memory and over either
// link, and the unit keeps what the fault left; a word that the unit changes by itself is judged by the bits that it
// keeps. The editor's download, which goes over the network, meets its faults in editor_download_faults_test.cpp.

#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "driver/setup/vumo_setup.hpp"
#include "driver/status/applications.hpp"
#include "driver/vumo_driver.h"
#include "simulator/simulator.hpp"
#include "tests/system/faults/fault_names.hpp"

namespace vumo::driver {
namespace {

using bus::MemType;
using testing::ElementsAre;

constexpr int patience = 60'000;

/// What the driver says of a failed open, with the port and the system's reason where it could not open a port.
std::string OpenFailure(int result) {
    std::array<char, VUMO_ERROR_TEXT_SIZE> text{};
    vumo_error_text(result, text.data());
    return text.data();
}

/// Over the serial adapter at 38400 baud the driver waits 19 ms for a reply, which a busy machine can exceed: a late
/// reply is sent for again, an extra telegram, and one late for every repeat fails the call. Every unit here answers,
/// so the driver is given a test's patience instead, through the setup that its user would change.
int OpenSerialLink(const std::string& link) {
    TVumoSetup setup;
    setup.DefaultDeviceSetup.SerialSetup.Advanced.Timeout = patience;
    if (!setup.SaveInRegistry({})) {
        return -VUMO_INVALID_CALL;
    }
    return vumo_open("", 0, 0, link.c_str(), 38400);
}

TEST(DriverOverTheAdapter, FailsOnceItIsPulledAndWorksOnceItIsBack) {
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const sim::UnitHandle module = building.module("00:01");
    const TVumoApplications applications;
    const auto write = [](int handle, int parameter) {
        int error = -1;
        vumo_write_eeprom(handle, 0, 1, parameter, 0x1234, &error);
        return error;
    };
    const int handle = OpenSerialLink(building.serial_link());
    ASSERT_GE(handle, 0) << OpenFailure(handle);
    EXPECT_EQ(write(handle, 300), VUMO_OK);

    building.set_adapter_plugged(false);
    for (const int parameter : {301, 302}) {
        EXPECT_NE(write(handle, parameter), VUMO_OK) << parameter;
    }
    vumo_close(handle);
    EXPECT_THAT(applications.CreateAppClients(), testing::IsEmpty());

    building.set_adapter_plugged(true);
    const int again = OpenSerialLink(building.serial_link());
    ASSERT_GE(again, 0) << OpenFailure(again);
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
    /// A RAM word that the editor's online mode writes to it, and that the unit keeps as written.
    int ramWord = 0;
};

void PrintTo(const Link& link, std::ostream* out) {
    *out << link.what;
}

int OpenSerial(const sim::Simulator& building) {
    return OpenSerialLink(building.serial_link());
}

int OpenNet(const sim::Simulator& building) {
    return vumo_open(building.net_host().c_str(), building.net_port(), patience, "COM1", 4800);
}

sim::UnitHandle DamperModule(const sim::Simulator& building) {
    return building.module("00:01");
}

sim::UnitHandle CentralUnit(const sim::Simulator& building) {
    return building.central();
}

// A damper module's analog output, and the word that the editor clears when its online mode stops.
constexpr int damperOutput = 6;
constexpr int centralRunWord = 64;

const Link links[] = {
    {.what = "a module behind the serial adapter", .open = OpenSerial, .unit = DamperModule, .ramWord = damperOutput},
    {.what = "a module behind the central unit", .open = OpenNet, .unit = DamperModule, .ramWord = damperOutput},
    // It answers for its own memory without saying what it stored, unlike a module behind it.
    {.what = "the central unit itself", .open = OpenNet, .unit = CentralUnit, .ramWord = centralRunWord},
    {.what = "the central unit on the serial line", .open = OpenSerial, .unit = CentralUnit, .ramWord = centralRunWord},
};

int Write(int handle, const sim::UnitHandle& unit, MemType memory, int parameter, int value) {
    int error = -1;
    (memory == MemType::Ram ? vumo_write_ram : vumo_write_eeprom)(handle, unit.address().group, unit.address().station,
                                                                  parameter, value, &error);
    return error;
}

class DriverWrite : public testing::TestWithParam<std::tuple<StoreFault, Link, MemType>> {};

TEST_P(DriverWrite, AnotherStoredValueIsADataError) {
    const auto& [fault, link, memory] = GetParam();
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const auto unit = link.unit(building);
    const int parameter = memory == MemType::Ram ? link.ramWord : 300;
    const auto old = unit.read(memory, parameter);
    const auto sent = static_cast<bus::Word>(old ^ 0x0230U);
    const int handle = link.open(building);
    ASSERT_GE(handle, 0) << OpenFailure(handle);
    // Without the fault, the unit keeps the word as sent.
    EXPECT_EQ(Write(handle, unit, memory, parameter, old), VUMO_OK);
    unit.change_faults([&](sim::UnitFaults& faults) { (faults.*fault.words).insert({memory, parameter}); });

    const int error = Write(handle, unit, memory, parameter, sent);
    vumo_close(handle);

    EXPECT_EQ(error, VUMO_DATA_ERROR);
    EXPECT_EQ(unit.read(memory, parameter), fault.held(old, sent));
}

INSTANTIATE_TEST_SUITE_P(Faults, DriverWrite,
                         testing::Combine(testing::ValuesIn(storeFaults), testing::ValuesIn(links),
                                          testing::Values(MemType::Eeprom, MemType::Ram)),
                         [](const auto& info) {
                             const bool ram = std::get<2>(info.param) == MemType::Ram;
                             return test::case_name_of(std::get<1>(info.param).what + " " +
                                                       std::get<0>(info.param).what + (ram ? " in RAM" : " in EEPROM"));
                         });

/// A RAM word that a unit changes by itself once it has taken it.
struct SelfChanging {
    std::string what;
    std::function<sim::UnitHandle(const sim::Simulator&)> unit;
    int parameter;
    bus::Word sent;
    /// The bits that the unit keeps as written.
    bus::Word kept;
};

void PrintTo(const SelfChanging& word, std::ostream* out) {
    *out << word.what;
}

const SelfChanging selfChanging[] = {
    {.what = "a detector reset", .unit = DamperModule, .parameter = 44, .sent = 0x0004, .kept = 0xFFEB},
    {.what = "a function test", .unit = DamperModule, .parameter = 44, .sent = 0x0010, .kept = 0xFFEB},
    {.what = "a reset of every detector", .unit = CentralUnit, .parameter = 197, .sent = 0x0001, .kept = 0xFFFD},
};

const Link ways[] = {{.what = "over the serial line", .open = OpenSerial},
                     {.what = "over the network", .open = OpenNet}};

class DriverSelfChangingWrite : public testing::TestWithParam<std::tuple<SelfChanging, Link>> {};

TEST_P(DriverSelfChangingWrite, IsTakenWhenTheBitsThatTheUnitKeepsHold) {
    const auto& [word, link] = GetParam();
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const auto unit = word.unit(building);
    const int handle = link.open(building);
    ASSERT_GE(handle, 0) << OpenFailure(handle);

    EXPECT_EQ(Write(handle, unit, MemType::Ram, word.parameter, word.sent), VUMO_OK);
    EXPECT_EQ(unit.read(MemType::Ram, word.parameter) & word.kept, word.sent & word.kept);
    if (word.kept != 0) {
        unit.change_faults(
            [&](sim::UnitFaults& faults) { faults.protected_words.insert({MemType::Ram, word.parameter}); });
        EXPECT_EQ(Write(handle, unit, MemType::Ram, word.parameter, word.sent ^ 0x0200), VUMO_DATA_ERROR);
    }
    vumo_close(handle);
}

INSTANTIATE_TEST_SUITE_P(Words, DriverSelfChangingWrite,
                         testing::Combine(testing::ValuesIn(selfChanging), testing::ValuesIn(ways)),
                         [](const auto& info) {
                             return test::case_name_of(std::get<0>(info.param).what + " " +
                                                       std::get<1>(info.param).what);
                         });

/// A command that the unit clears once it has taken it, refused.
struct RefusedCommand {
    std::string what;
    std::function<sim::UnitHandle(const sim::Simulator&)> unit;
    int parameter;
    bus::Word sent;
};

void PrintTo(const RefusedCommand& command, std::ostream* out) {
    *out << command.what;
}

const RefusedCommand refusedCommands[] = {
    {.what = "a detector reset", .unit = DamperModule, .parameter = 44, .sent = 0x0004},
    {.what = "a function test", .unit = DamperModule, .parameter = 44, .sent = 0x0010},
    {.what = "a new time", .unit = CentralUnit, .parameter = 55, .sent = 3},
};

class DriverRefusedCommand : public testing::TestWithParam<RefusedCommand> {};

// The answer on the serial line is the word as the unit stored it, before it cleared the command's bit, so that even a
// command that is nowhere to be seen in the word afterwards shows its refusal.
TEST_P(DriverRefusedCommand, IsADataErrorOverTheSerialLine) {
    const auto& command = GetParam();
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const auto unit = command.unit(building);
    const auto old = unit.read(MemType::Ram, command.parameter);
    unit.change_faults(
        [&](sim::UnitFaults& faults) { faults.protected_words.insert({MemType::Ram, command.parameter}); });
    const int handle = OpenSerial(building);
    ASSERT_GE(handle, 0) << OpenFailure(handle);

    EXPECT_EQ(Write(handle, unit, MemType::Ram, command.parameter, command.sent), VUMO_DATA_ERROR);
    vumo_close(handle);
    EXPECT_EQ(unit.read(MemType::Ram, command.parameter), old);
}

INSTANTIATE_TEST_SUITE_P(Commands, DriverRefusedCommand, testing::ValuesIn(refusedCommands),
                         [](const auto& info) { return test::case_name_of(info.param.what); });

// A module may be set to answer a command with its status word, which says nothing of the command that it took.
TEST(DriverWrite, ACommandThatAModuleAnswersWithItsStatusIsJudgedByWhatTheModuleHolds) {
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const auto module = DamperModule(building);
    module.write(MemType::Eeprom, 2, module.read(MemType::Eeprom, 2) | 0x0004);
    const int handle = OpenSerial(building);
    ASSERT_GE(handle, 0) << OpenFailure(handle);

    EXPECT_EQ(Write(handle, module, MemType::Ram, 44, 0x0008), VUMO_OK);
    module.change_faults([](sim::UnitFaults& faults) { faults.protected_words.insert({MemType::Ram, 44}); });
    EXPECT_EQ(Write(handle, module, MemType::Ram, 44, 0x0000), VUMO_DATA_ERROR);
    vumo_close(handle);
    EXPECT_EQ(module.read(MemType::Ram, 44), 0x0008);
}

/// A word of which a unit of some kind drives bits itself, so that the driver reads it before the write.
struct DrivenWord {
    std::string what;
    Link link;
    int parameter;
    /// The bits that the write changes.
    bus::Word changed;
    StoreFault fault;
};

void PrintTo(const DrivenWord& word, std::ostream* out) {
    *out << word.what;
}

sim::UnitHandle AT03(const sim::Simulator& building) {
    return building.module("00:20");
}

sim::UnitHandle AnLG1(const sim::Simulator& building) {
    return building.module("00:21");
}

sim::UnitHandle AnN45(const sim::Simulator& building) {
    return building.module("00:22");
}

const DrivenWord drivenWords[] = {
    // OUT4, among the relays and LEDs that the central unit drives. It has no row for a wrong store: that flips bit 0,
    // a relay that the unit drives and the write of OUT4 leaves alone, so the read-back rightly does not judge it. Nor
    // does a row show an LED that changes between the write and the read-back, since no control of the simulator
    // lights one then: write_judgement_test.cpp plays that on a scripted line.
    {.what = "the central unit's OUT4", .link = links[2], .parameter = 56, .changed = 0x0008, .fault = storeFaults[0]},
    // The bits of RAM 9 to 11 that follow an I/O module's terminals are judged where the write changes them: an
    // input, a latch, and a short flag, the wrong store flipping the very bit that the write changed.
    {.what = "an LG1's input over the network",
     .link = {.open = OpenNet, .unit = AnLG1},
     .parameter = 9,
     .changed = 0x0001,
     .fault = storeFaults[0]},
    {.what = "an LG1's input over the serial line",
     .link = {.open = OpenSerial, .unit = AnLG1},
     .parameter = 9,
     .changed = 0x0001,
     .fault = storeFaults[0]},
    {.what = "an N45's latch over the network",
     .link = {.open = OpenNet, .unit = AnN45},
     .parameter = 11,
     .changed = 0x0001,
     .fault = storeFaults[1]},
    {.what = "an N45's input over the serial line",
     .link = {.open = OpenSerial, .unit = AnN45},
     .parameter = 9,
     .changed = 0x0001,
     .fault = storeFaults[1]},
    {.what = "a T03's input over the serial line",
     .link = {.open = OpenSerial, .unit = AT03},
     .parameter = 9,
     .changed = 0x0001,
     .fault = storeFaults[0]},
    {.what = "a T03's short flag over the serial line",
     .link = {.open = OpenSerial, .unit = AT03},
     .parameter = 10,
     .changed = 0x0001,
     .fault = storeFaults[1]},
    // A damper module drives none of its identification word, and the wrong bit is one that the write leaves alone.
    {.what = "a damper module's identification word over the network",
     .link = links[1],
     .parameter = 8,
     .changed = 0x0010,
     .fault = storeFaults[1]},
    {.what = "a damper module's identification word over the serial line",
     .link = links[0],
     .parameter = 8,
     .changed = 0x0010,
     .fault = storeFaults[1]},
    // An I/O module's digital outputs: the unit keeps them as written, and the wrong bit, DO1, is one that the write
    // of DO2 leaves alone.
    {.what = "an LG1's outputs over the network",
     .link = {.open = OpenNet, .unit = [](const sim::Simulator& building) { return building.module("00:21"); }},
     .parameter = 8,
     .changed = 0x0002,
     .fault = storeFaults[1]},
    {.what = "an LG1's outputs over the serial line",
     .link = {.open = OpenSerial, .unit = [](const sim::Simulator& building) { return building.module("00:21"); }},
     .parameter = 8,
     .changed = 0x0002,
     .fault = storeFaults[1]},
    {.what = "a T03's outputs over the network",
     .link = {.open = OpenNet, .unit = [](const sim::Simulator& building) { return building.module("00:20"); }},
     .parameter = 8,
     .changed = 0x0002,
     .fault = storeFaults[1]},
    // An N27's bits serve as inputs and outputs alike, so only those that the write changes are judged.
    {.what = "an N27's terminals over the network",
     .link = {.open = OpenNet, .unit = [](const sim::Simulator& building) { return building.module("00:23"); }},
     .parameter = 8,
     .changed = 0x0002,
     .fault = storeFaults[0]},
    {.what = "an N27's terminals over the serial line",
     .link = {.open = OpenSerial, .unit = [](const sim::Simulator& building) { return building.module("00:23"); }},
     .parameter = 8,
     .changed = 0x0002,
     .fault = storeFaults[0]},
};

class DriverDrivenWordWrite : public testing::TestWithParam<DrivenWord> {};

// Which bits change by themselves between the write and its read-back is judged in write_judgement_test.cpp, where
// the line plays the unit's part; here the unit's own rule meets a real unit.
TEST_P(DriverDrivenWordWrite, IsTakenAsWrittenAndAnotherStoredValueIsADataError) {
    const auto& word = GetParam();
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const auto unit = word.link.unit(building);
    const int handle = word.link.open(building);
    ASSERT_GE(handle, 0) << OpenFailure(handle);
    const bus::Word old = unit.read(MemType::Ram, word.parameter);
    const auto sent = static_cast<bus::Word>(old ^ word.changed);

    EXPECT_EQ(Write(handle, unit, MemType::Ram, word.parameter, sent), VUMO_OK);
    EXPECT_EQ(unit.read(MemType::Ram, word.parameter), sent);
    unit.change_faults(
        [&](sim::UnitFaults& faults) { (faults.*word.fault.words).insert({MemType::Ram, word.parameter}); });
    EXPECT_EQ(Write(handle, unit, MemType::Ram, word.parameter, old), VUMO_DATA_ERROR);
    vumo_close(handle);
    EXPECT_EQ(unit.read(MemType::Ram, word.parameter), word.fault.held(sent, old));
}

INSTANTIATE_TEST_SUITE_P(Words, DriverDrivenWordWrite, testing::ValuesIn(drivenWords),
                         [](const auto& info) { return test::case_name_of(info.param.what); });

// A module that identifies itself clears the identify bit of RAM 8 once it has taken it and blinks: the write is
// taken, over either link.
TEST(DriverWrite, AnIdentifyThatTheModuleTookIsTakenOverEitherLink) {
    for (const std::string address : {"00:01", "00:20"}) {
        for (const auto open : {OpenSerial, OpenNet}) {
            sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
            const auto unit = building.module(address);
            const int handle = open(building);
            ASSERT_GE(handle, 0) << OpenFailure(handle);
            const int error = Write(handle, unit, MemType::Ram, 8, 0x0100);
            vumo_close(handle);
            EXPECT_TRUE(unit.is_blinking()) << address;
            EXPECT_EQ(error, VUMO_OK) << address << (open == OpenNet ? " over the network" : " over the serial line");
        }
    }
}

// The central unit's clock counts on unless it is held, as a client holds it to set it: then the words read back as
// written, and one that the unit refused reads back as the old one.
TEST(DriverWrite, AClockWordIsTakenWhereTheHeldClockKeepsItAndNotWhereTheUnitRefusedIt) {
    for (const auto open : {OpenSerial, OpenNet}) {
        sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
        const auto central = building.central();
        central.write(MemType::Ram, 55, 1);
        const int handle = open(building);
        ASSERT_GE(handle, 0) << OpenFailure(handle);
        EXPECT_EQ(Write(handle, central, MemType::Ram, 53, 30), VUMO_OK);
        central.change_faults([](sim::UnitFaults& faults) { faults.protected_words.insert({MemType::Ram, 53}); });
        EXPECT_EQ(Write(handle, central, MemType::Ram, 53, 40), VUMO_DATA_ERROR);
        vumo_close(handle);
        EXPECT_EQ(central.read(MemType::Ram, 53), 30)
            << (open == OpenNet ? "over the network" : "over the serial line");
    }
}

class DriverGroupWrite : public testing::TestWithParam<StoreFault> {};

// The module's answer to its group word says what it stored, and the driver reports another one at once, rather than
// asking for the module where it may no longer answer.
TEST_P(DriverGroupWrite, OverTheSerialLineIsADataErrorWhereTheModuleStoresAnotherGroup) {
    const auto& fault = GetParam();
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const auto module = DamperModule(building);
    const bus::Word old = module.read(MemType::Eeprom, 0);
    const auto sent = static_cast<bus::Word>((old & 0xFF00) | 5);
    module.change_faults([&](sim::UnitFaults& faults) { (faults.*fault.words).insert({MemType::Eeprom, 0}); });
    const int handle = OpenSerial(building);
    ASSERT_GE(handle, 0) << OpenFailure(handle);

    EXPECT_EQ(Write(handle, module, MemType::Eeprom, 0, sent), VUMO_DATA_ERROR);
    vumo_close(handle);
    const bus::Word held = fault.held(old, sent);
    EXPECT_EQ(module.read(MemType::Eeprom, 0), held);
    EXPECT_EQ(module.address(), (bus::VumoAddr{static_cast<std::uint8_t>(held & 0xFF), 1}));
}

INSTANTIATE_TEST_SUITE_P(Faults, DriverGroupWrite, testing::ValuesIn(storeFaults),
                         [](const auto& info) { return test::case_name_of(info.param.what); });

// A central unit stays where it is whatever its group word holds, even where another unit answers at the group that
// the word names.
TEST(DriverWrite, ReadsACentralUnitsGroupWordBackWhereItStays) {
    auto scenario = sim::load_scenario("demo");
    scenario.central.address = {5, 60};
    auto stranger = scenario.modules.front();
    stranger.address = {6, 60};
    scenario.modules.push_back(stranger);
    sim::Simulator building{scenario, {.clock = sim::stopped_clock()}};
    const auto central = building.central();
    const bus::Word sent = (central.read(MemType::Eeprom, 0) & 0xFF00) | 6;
    const int handle = OpenNet(building);
    ASSERT_GE(handle, 0) << OpenFailure(handle);

    EXPECT_EQ(Write(handle, central, MemType::Eeprom, 0, sent), VUMO_OK);
    central.change_faults([](sim::UnitFaults& faults) { faults.protected_words.insert({MemType::Eeprom, 0}); });
    EXPECT_EQ(Write(handle, central, MemType::Eeprom, 0, sent ^ 0x0100), VUMO_DATA_ERROR);
    vumo_close(handle);
    EXPECT_EQ(central.address(), (bus::VumoAddr{5, 60}));
    EXPECT_EQ(central.read(MemType::Eeprom, 0), sent);
}

// A running clock counts on from the time that it keeps, over a word that it answered as written: the word is a data
// error over either link, and the unit keeps its own time.
TEST(DriverWrite, AClockWordThatTheRunningClockOverwritesIsADataErrorOverEitherLink) {
    for (const auto& link : ways) {
        SCOPED_TRACE(link.what);
        sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
        const auto central = building.central();
        const int handle = link.open(building);
        ASSERT_GE(handle, 0) << OpenFailure(handle);
        const auto old = central.read(MemType::Ram, 53);
        const int error = Write(handle, central, MemType::Ram, 53, (old + 30) % 60);
        vumo_close(handle);
        EXPECT_EQ(error, VUMO_DATA_ERROR);
        EXPECT_EQ(central.read(MemType::Ram, 53), old);
    }
}

// A damper module's identification is judged by the kind of unit, which the serial line asks of a unit once: only the
// first write to a unit costs a telegram more than a word that every unit keeps as written.
TEST(DriverWrite, OnlyTheFirstWriteToAModulesIdentificationAsksItsTypeOverTheSerialLine) {
    sim::Simulator building{sim::load_scenario("demo"), {.clock = sim::stopped_clock()}};
    const auto module = DamperModule(building);
    const int handle = OpenSerial(building);
    ASSERT_GE(handle, 0) << OpenFailure(handle);
    ASSERT_EQ(Write(handle, module, MemType::Eeprom, 300, 1), VUMO_OK);
    building.clear_traffic();
    ASSERT_EQ(Write(handle, module, MemType::Eeprom, 300, 2), VUMO_OK);
    const auto plain = building.telegrams().size();
    std::vector<std::size_t> identifications;
    for (const int value : {0x0010, 0x0020, 0x0010}) {
        building.clear_traffic();
        ASSERT_EQ(Write(handle, module, MemType::Ram, 8, value), VUMO_OK);
        identifications.push_back(building.telegrams().size());
    }
    vumo_close(handle);
    EXPECT_GT(identifications[0], plain);
    EXPECT_EQ(identifications[1], plain);
    EXPECT_EQ(identifications[2], plain);
}

} // namespace
} // namespace vumo::driver
