// Connections and the central unit, from the controller down to the simulated building.

#include <gmock/gmock.h>

#include "fieldapp/app/controls/info_bar/short_circuit.hpp"
#include "fieldapp/app/tests/support/field_rig.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using bus::MemType;
using enum CentralUnitField;
using testing::SizeIs;

ConnectionFailure failureOf(const FieldRig& rig) {
    rig.require([&] { return rig.state.connectionStatus() == VumoConnectionStatus::error; }, "a failure");
    return rig.state.connectionError().value();
}

TEST(Connection, OverTcpItReadsTheCentralUnitAndFollowsTheBusStatus) {
    FieldRig rig;
    const auto central = rig.building.central();
    central.write_words(MemType::Eeprom, 26, {0x02, 0x4C, 0xD3, 0x05, 0x10, 0xFF});
    central.write(MemType::Eeprom, 1, 0x3C03);
    central.write(MemType::Eeprom, 16, 0x0002);
    rig.connectOverNet();

    const auto& info = rig.state.centralUnitInfo();
    EXPECT_EQ(info->type, KnownDeviceType::vr2);
    EXPECT_EQ(info->moduleIdentifier->address(), (Address{0, 60}));
    EXPECT_TRUE(info->isNet && info->dhcpActive == true);
    EXPECT_EQ(info->stringFields, (std::map<CentralUnitField, std::string>{
                                      {ipAddress, "127.0.0.1"},
                                      {macAddress, "02:4C:D3:05:10:FF"},
                                      {baudrate, "4800"},
                                      {busCurrent, "75 mA"},
                                  }));

    rig.building.set_faults({.short_circuit = sim::ShortCircuit::ToAc});
    EXPECT_TRUE(test::eventually_in_qt([&] { return info->boolFields.at(shortedToAC); }));

    rig.controller.disconnect();
    EXPECT_TRUE(
        test::eventually_in_qt([&] { return rig.state.connectionStatus() == VumoConnectionStatus::notConnected; }));
    EXPECT_FALSE(info);
}

std::ptrdiff_t busStatusReads(const FieldRig& rig) {
    return std::ranges::count(rig.building.commands(), bus::NetCommand::BusStatus, &sim::CommandRecord::code);
}

TEST(Connection, PollsThatCannotReadTheCentralUnitKeepTheLastShortToldAndSayWhenItWasRead) {
    FieldRig rig;
    const auto central = rig.building.central();
    rig.connectOverNet();
    const auto& info = rig.state.centralUnitInfo();
    rig.building.set_faults({.short_circuit = sim::ShortCircuit::ToGround});

    // Replies garbled, and then late, while the short goes and the configuration stops: neither is what the unit held
    // when last read, nor what it holds now.
    for (const sim::UnitFaults& faults : {sim::UnitFaults{.corrupt_replies = 1000}, {.late_replies = 1000}}) {
        rig.require([&] { return info->boolFields.at(shortedToGround) && info->vr2Config->finishedReading(); },
                    "the short and the whole configuration");
        const auto config = info->vr2Config;
        central.set_faults(faults);
        rig.require([&] { return info->keptBoolFieldsReadTime && info->keptVr2ConfigReadTime; }, "the values kept");
        EXPECT_TRUE(hasShortCircuit(rig.state)) << "the last short stays told";
        EXPECT_EQ(info->vr2Config, config);
        rig.building.set_faults({});
        central.write(MemType::Eeprom, 65, 0);
        const auto asked = busStatusReads(rig);
        rig.require([&] { return busStatusReads(rig) >= asked + 2; }, "two polls more");
        EXPECT_TRUE(hasShortCircuit(rig.state));
        EXPECT_TRUE(info->vr2Config->runFlag) << "as last read";

        // The server may answer the first reads from what it read before the replies went bad.
        central.set_faults({});
        rig.require(
            [&] {
                return !info->keptBoolFieldsReadTime && !info->keptVr2ConfigReadTime && !hasShortCircuit(rig.state) &&
                       !info->vr2Config->runFlag;
            },
            "what the unit holds, read again");
        central.write(MemType::Eeprom, 65, 1);
        rig.building.set_faults({.short_circuit = sim::ShortCircuit::ToGround});
    }
}

TEST(Connection, ARefreshThatCouldNotReadTheCentralUnitLeavesThePollRunning) {
    FieldRig rig;
    const auto central = rig.building.central();
    rig.connectOverNet();
    const auto& info = rig.state.centralUnitInfo();
    rig.require([&] { return !info->boolFields.empty(); }, "the bus status");

    // Not even its bus address is read, and the search for it stops at the first garbled reply. The server answers
    // a read that waited from what it read up to 5 s before, which the polls outlast.
    central.set_faults({.corrupt_replies = 1000});
    const auto asked = busStatusReads(rig);
    rig.require([&] { return busStatusReads(rig) >= asked + 7; }, "polls for 6 s");
    rig.controller.readCentralUnitInfo();
    rig.require([&] { return !info->moduleIdentifier && !rig.state.isScanningCentralUnitVumoAddr(); },
                "the refresh and its search ended");
    // The type read before stays, marked so, and with it the poll of the configuration.
    EXPECT_EQ(info->type, KnownDeviceType::vr2);
    central.set_faults({});
    rig.building.set_faults({.short_circuit = sim::ShortCircuit::ToGround});
    rig.require([&] { return hasShortCircuit(rig.state) && !info->keptBoolFieldsReadTime; }, "the short read");
    central.write(MemType::Eeprom, 65, 0);
    rig.require([&] { return info->vr2Config && !info->vr2Config->runFlag && !info->keptVr2ConfigReadTime; },
                "the configuration stopped, read by the poll");
}

TEST(Connection, CodesOutsideTheCentralUnitsTablesLeaveTheirEntriesOut) {
    struct Case {
        bus::Word settings;
        bus::Word busWord;
        int station;
        std::map<CentralUnitField, std::string> fields;
    };
    const std::string mac = "02:1AB:00:00:00:FF";
    const Case cases[] = {
        {0x0200, 0x0005, 0, {{ipAddress, "127.0.0.1"}, {macAddress, mac}}},
        {0x0A00, 0x3C07, 60, {{ipAddress, "127.0.0.1"}, {macAddress, mac}}},
        {0x0900,
         0x3C04,
         60,
         {{ipAddress, "127.0.0.1"}, {macAddress, mac}, {baudrate, "19200"}, {busCurrent, "100 mA"}}},
    };
    for (const auto& [settings, busWord, station, fields] : cases) {
        FieldRig rig;
        const auto central = rig.building.central();
        central.write_words(MemType::Eeprom, 26, {0x02, 0x1AB, 0x00, 0x00, 0x00, 0xFF});
        central.write(MemType::Eeprom, 0, settings);
        central.write(MemType::Eeprom, 1, busWord);
        rig.connectOverNet();
        const auto& info = rig.state.centralUnitInfo();
        EXPECT_EQ(info->stringFields, fields) << settings;
        EXPECT_EQ(info->moduleIdentifier->stationAddress, station) << settings;
    }
}

TEST(Connection, OverASerialPortThatTheWorkbenchLists) {
    FieldRig rig;
    const auto ports = rig.answerOf<Workers::SerialPorts>(
        [&](auto context, auto done) { rig.controller.getSerialPorts(context, done); });
    EXPECT_THAT(ports.value(), testing::Contains(rig.building.serial_path()));

    rig.connectOverSerial();
    EXPECT_EQ(rig.state.centralUnitInfo()->stringFields.at(comPort), rig.building.serial_path());
    rig.search({0, 5}, {0, 6});
    EXPECT_THAT(rig.addresses(), testing::ElementsAre("00:05", "00:06"));
}

TEST(Connection, OverASerialPortSaysWhetherAnythingAnswersThere) {
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "an adapter that echoes, no module" : "nothing behind the port");
        // Silence is waited for twice, on connecting and on reading the information: a second each time.
        FieldRig rig({.scenario = sim::parse_scenario(R"({"central": {"plugged": false}, "modules": []})"),
                      .simulator = {.echo = echo},
                      .server = {.serial_reply_timeout = 1s}});
        rig.connectOverSerial();
        const auto& info = rig.state.centralUnitInfo();
        EXPECT_EQ(info->nothingAnswers, !echo);
        EXPECT_EQ(info->type.has_value(), echo);
        EXPECT_EQ(info->stringFields.at(comPort), rig.building.serial_path());
    }
}

TEST(Connection, AFailureIsReportedWithItsReasonAndAnotherAttemptIsAccepted) {
    FieldRig rig(R"({"central": {"type_text": "VR2 VER 2.05B"}, "modules": [{"address": "00:01", "type": "QX2"}]})");
    rig.controller.netConnect(rig.building.net_host(), rig.building.net_port());
    EXPECT_EQ(failureOf(rig), (ConnectionFailure{ConnectionError::unsupportedFernholmVasCentralUnit, std::nullopt}));

    rig.controller.serialConnect("/dev/null", 4800);
    EXPECT_EQ(failureOf(rig),
              (ConnectionFailure{ConnectionError::connectionFailureCom, VumoCommunicationError::centralUnreachable}));

    rig.controller.netConnect("127.0.0.9", rig.building.net_port());
    EXPECT_EQ(failureOf(rig).reason, ConnectionError::connectionFailureNet);
}

TEST(Connection, GivingItUpReleasesItOnceARequestThatOutlivedItsLimitHasLeftTheLine) {
    const test::CapturedLog log;
    FieldRig rig({.requestLimit = 1s, .releaseLimit = 0ms});
    rig.connectOverNet();
    rig.building.set_faults({.delay = 1500ms});
    const auto module = ModuleIdentifier::at({0, 1});
    const auto exists = rig.answerOf<BusResult<bool>>(
        [&](auto context, auto done) { rig.controller.moduleExists(module, context, done); });
    EXPECT_TRUE(failedWith(exists, VumoCommunicationError::vumoServerError));

    rig.controller.disconnect();
    rig.require([&] { return log.text().contains(R"("DELETE /net/)"); }, "the release");
    EXPECT_TRUE(
        test::eventually_in_qt([&] { return rig.state.connectionStatus() == VumoConnectionStatus::notConnected; }));
}

TEST(CentralUnit, AnOldOneAtAnUnusualAddressIsFoundByScanning) {
    FieldRig rig(
        R"({"central": {"firmware": "2.1", "address": "00:17"}, "modules": [{"address": "00:01", "type": "QX2"}]})");
    rig.connectOverNet();
    EXPECT_TRUE(test::eventually_in_qt([&] { return !rig.state.isScanningCentralUnitVumoAddr(); }));
    EXPECT_EQ(rig.state.centralUnitInfo()->moduleIdentifier.value().stationAddress, 17);
}

TEST(CentralUnit, AConfigurationOf99CellsReadsBack) {
    auto scenario = sim::load_scenario("full-bus");
    scenario.central.cells.clear();
    for (int cell = 1; cell <= 99; ++cell) {
        scenario.central.cells.push_back({cell, "Cell"});
    }
    for (int index = 0; auto& module : scenario.modules) {
        module.cell = index++ % 99 + 1;
    }
    FieldRig rig({.scenario = scenario});
    rig.connectOverNet();
    const auto& config = rig.state.centralUnitInfo()->vr2Config;
    ASSERT_TRUE(test::eventually_in_qt([&] { return config && config->finishedReading(); }));

    const auto checksum = rig.building.central().read_words(MemType::Eeprom, 262, 2);
    EXPECT_FALSE(config->failedToFinish);
    EXPECT_EQ(config->projectName, "Full bus");
    EXPECT_EQ(config->checksum, checksum[0] * 65536U + checksum[1]);
    EXPECT_THAT(config->fireCellDamperModules, SizeIs(99));
    EXPECT_THAT(config->damperModules(), SizeIs(236));

    rig.building.central().write(MemType::Eeprom, 68, 3);
    rig.building.central().write(MemType::Eeprom, 256, 0xC0DE);
    EXPECT_TRUE(test::eventually_in_qt([&] { return config->type == Vr2ConfigType::simple; }));
}

TEST(CentralUnit, TheApplicationFollowsItToItsNewIpAddress) {
    RigSetup setup{.firstReconnectionDelay = 400ms};
    setup.scenario.central.ip = {127, 0, 0, 2};
    FieldRig rig(setup);
    rig.connectOverNet();

    const auto unlockingWrites = [&] {
        return std::ranges::count_if(rig.building.writes(), [](const auto& write) {
            return write.memory == MemType::Eeprom && write.param == 0;
        });
    };

    rig.building.central().set_faults({.protected_words = {{MemType::Eeprom, 11}}});
    rig.controller.changeIpAddress("127.0.0.3");
    rig.settle();
    EXPECT_EQ(rig.state.changeIpAddressError(), ChangeIpAddressError::write);
    EXPECT_EQ(unlockingWrites(), 1);
    EXPECT_EQ(rig.building.net_host(), "127.0.0.2");
    EXPECT_EQ(rig.state.ipAddressLeftStored(), std::nullopt) << "the unit still holds its address";
    EXPECT_EQ(rig.state.centralUnitInfo()->storedIpAddress, "127.0.0.2");

    // The last octet is stored wrong: the card shows where the unit is reached, and what it will listen at after a
    // restart, also after a full refresh.
    rig.building.central().set_faults({.wrong_read_back = {{MemType::Eeprom, 11}}});
    rig.controller.changeIpAddress("127.0.0.4");
    rig.settle();
    EXPECT_EQ(rig.state.changeIpAddressError(), ChangeIpAddressError::write);
    EXPECT_EQ(rig.state.ipAddressLeftStored(), "127.0.0.5");
    EXPECT_EQ(rig.building.net_host(), "127.0.0.2");
    const auto shows = [&](const std::string& reached, const std::string& stored) {
        const auto& info = rig.state.centralUnitInfo();
        return info && info->stringFields.at(ipAddress) == reached && info->storedIpAddress == stored;
    };
    EXPECT_TRUE(shows("127.0.0.2", "127.0.0.5"));
    rig.controller.readCentralUnitInfo();
    rig.settle();
    EXPECT_TRUE(shows("127.0.0.2", "127.0.0.5"));

    // The first attempt has left the address unlocked.
    rig.building.central().set_faults({});
    rig.building.clear_traffic();
    rig.controller.changeIpAddress("127.0.0.3");
    rig.settle();
    EXPECT_EQ(rig.building.net_host(), "127.0.0.3");
    EXPECT_EQ(
        std::ranges::count_if(rig.building.writes(),
                              [](const auto& write) { return write.memory == MemType::Eeprom && write.param == 0; }),
        0);
    EXPECT_TRUE(rig.state.changeIpAddressSuccessTime());
    EXPECT_TRUE(shows("127.0.0.3", "127.0.0.3"));
    EXPECT_EQ(rig.states->connectionForm.ipAddress(), "127.0.0.3");

    rig.controller.openSmokeConfigurator();
    ASSERT_TRUE(test::eventually_in_qt([&] { return !rig.workbench.windows().empty(); }));
    EXPECT_THAT(rig.workbench.windows()[0], testing::HasSubstr("127.0.0.3"));
}

TEST(CentralUnit, ACentralUnitThatDidNotRestartIsStillReachedAtItsOldAddress) {
    RigSetup setup{.firstReconnectionDelay = 20ms};
    setup.scenario.central.ip = {127, 0, 0, 2};
    FieldRig rig(setup);
    rig.connectOverNet();

    // Every octet is stored, and the restart refused: nothing answers at the new address.
    rig.building.central().set_faults({.protected_words = {{MemType::Ram, 0}}});
    rig.controller.changeIpAddress("127.0.0.3");
    rig.settle();
    EXPECT_EQ(rig.state.changeIpAddressError(), ChangeIpAddressError::notRestarted);
    EXPECT_EQ(rig.building.net_host(), "127.0.0.2");
    EXPECT_EQ(rig.state.connectionStatus(), VumoConnectionStatus::connected);
    EXPECT_EQ(rig.state.ipAddressLeftStored(), "127.0.0.3");
    EXPECT_EQ(rig.states->connectionForm.ipAddress(), "127.0.0.2");
    rig.controller.readCentralUnitInfo();
    rig.settle();
    const auto& info = rig.state.centralUnitInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->stringFields.at(ipAddress), "127.0.0.2");
    EXPECT_EQ(info->storedIpAddress, "127.0.0.3");
}

TEST(CentralUnit, AnotherCentralUnitAtTheNewAddressIsNotTakenForTheOneThatWasChanged) {
    RigSetup setup{.firstReconnectionDelay = 20ms};
    setup.scenario.central.ip = {127, 0, 0, 2};
    FieldRig rig(setup);
    auto otherSetup = sim::load_scenario("factory-new");
    otherSetup.central.ip = {127, 0, 0, 3};
    const sim::Simulator other(otherSetup, {.net_port = rig.building.net_port()});
    other.central().write_words(MemType::Eeprom, 26, {0x02, 0x4C, 0xD3, 0x05, 0x20, 0x01});
    rig.connectOverNet();

    // The unit stores the new address but refuses the restart, and another one already answers there.
    rig.building.central().set_faults({.protected_words = {{MemType::Ram, 0}}});
    rig.controller.changeIpAddress("127.0.0.3");
    rig.settle();
    EXPECT_FALSE(rig.state.changeIpAddressSuccessTime());
    EXPECT_EQ(rig.state.changeIpAddressError(), ChangeIpAddressError::notRestarted);
    EXPECT_EQ(rig.state.connectionStatus(), VumoConnectionStatus::connected);
    EXPECT_EQ(rig.state.ipAddressLeftStored(), "127.0.0.3");
    EXPECT_EQ(rig.states->connectionForm.ipAddress(), "127.0.0.2");
    rig.controller.readCentralUnitInfo();
    rig.settle();
    EXPECT_EQ(rig.state.centralUnitInfo()->stringFields.at(macAddress), "02:4C:D3:05:10:FF");
    EXPECT_EQ(rig.state.centralUnitInfo()->storedIpAddress, "127.0.0.3");
}

} // namespace
} // namespace vumo::field
