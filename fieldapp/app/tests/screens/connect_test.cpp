#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "fieldapp/app/controls/setup/central_unit/status_value_model.hpp"
#include "fieldapp/app/controls/setup/connection/ping_model.hpp"
#include "fieldapp/app/tests/support/scripted_window.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using enum CentralUnitField;

CentralUnitInfo netUnit(std::optional<VumoDeviceType> type = KnownDeviceType::kv3) {
    return {.type = std::move(type),
            .version = Version{3, 86, 0},
            .isNet = true,
            .moduleIdentifier = ModuleIdentifier::at({0, 5}),
            .stringFields = {{ipAddress, "10.0.0.1"}, {baudrate, "4800"}, {busCurrent, "80 mA"}},
            .boolFields = {{shortedToDC, false}, {shortedToAC, false}, {shortedToGround, false}},
            .dhcpActive = false,
            .storedIpAddress = "10.0.0.1"};
}

CentralUnitInfo serialUnit(std::optional<VumoDeviceType> type) {
    return {.type = std::move(type), .stringFields = {{comPort, "/dev/ttyUSB0"}, {baudrate, "4800"}}};
}

CentralUnitInfo silentSerialPort() {
    auto port = serialUnit(std::nullopt);
    port.nothingAnswers = true;
    return port;
}

class Connect : public ScriptedWindow {
protected:
    void connectTo(const CentralUnitInfo& unit) {
        app.connect();
        app.receive(CentralUnitInfoResponse{unit});
    }

    void pollPorts(Workers::SerialPorts ports) {
        app.workers.serialPorts = std::move(ports);
        app.clock.advance(1s);
        deliverMessages();
    }

    /// The texts that follow a title, up to another, with "|" between them.
    QString textsBetween(const QString& first, const QString& last) {
        ui.settle();
        return ui.texts().join('|').section(first + '|', 1).section('|' + last, 0, 0);
    }
};

TEST_F(Connect, AnAddressIsJudgedOnceLeftAndConnectsWithoutItsLeadingZeros) {
    app.receiveFromLink(link::VumoServerAddressResponse{{"127.0.0.1:1", "token"}});
    app.states.settings.setVumoNetPortEnabled(true);
    ui.click("IP Address");
    ui.type("127.000");
    EXPECT_FALSE(ui.find("* Invalid IP(v4) address"));
    ui.press(Qt::Key_Tab);
    ui.type("x");
    EXPECT_TRUE(ui.shows("* Invalid IP(v4) address"));
    EXPECT_EQ(tooltipOf("connectButton"), "* Invalid IP(v4) address\n* Invalid port");
    EXPECT_FALSE(ui.item("Ping IP").isEnabled());
    ui.screenshot("connect-invalid");

    ui.press(Qt::Key_A, Qt::ControlModifier);
    ui.type("0x10");
    ui.press(Qt::Key_Backtab, Qt::ShiftModifier);
    ui.press(Qt::Key_End);
    ui.type(".000.010");
    ui.press(Qt::Key_Return);

    EXPECT_EQ(app.controller.connectionConfig(), VumoConnectionConfig(NetworkConnectionConfig{"127.0.0.10", 16}));
    EXPECT_EQ(app.states.connectionForm.savedIpAddresses().front(), "127.0.0.10");
    EXPECT_FALSE(ui.item("127.0.0.10").isEnabled());
    EXPECT_FALSE(ui.item("Connecting").isEnabled());
    EXPECT_FALSE(ui.item("SERIAL / USB").isEnabled());
}

TEST_F(Connect, AWrongAddressStaysAsTypedAndAPasteThatDoesNotFitIsRefused) {
    app.receiveFromLink(link::VumoServerAddressResponse{{"127.0.0.1:1", "token"}});
    ui.click("IP Address");
    ui.type("300.1.1.1");
    EXPECT_TRUE(ui.shows("300.1.1.1"));
    EXPECT_EQ(app.states.connectionForm.ipAddress(), "300.1.1.1");
    EXPECT_FALSE(ui.item("connectButton").isEnabled());
    EXPECT_EQ(tooltipOf("connectButton"), "* Invalid IP(v4) address");
    ui.screenshot("connect-typed-as-is");

    ui.press(Qt::Key_A, Qt::ControlModifier);
    ui.type("127.0.0.1");
    for (const auto* pasted : {"127.0.0.1:30323", "10.0.0.1\n", "1\n2"}) {
        QGuiApplication::clipboard()->setText(pasted);
        ui.press(Qt::Key_A, Qt::ControlModifier);
        ui.press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(app.states.connectionForm.ipAddress(), "127.0.0.1") << pasted;
    }
    EXPECT_TRUE(ui.item("connectButton").isEnabled());
}

TEST_F(Connect, NewSerialPortsAreAnnouncedAndOneThatGoesIsDeselected) {
    using Ports = std::vector<std::string>;
    ui.click("SERIAL / USB");
    EXPECT_TRUE(ui.shows("No devices found"));
    app.workers.serialPorts = Ports{"A"};
    app.receiveFromLink(link::VumoServerAddressResponse{{"127.0.0.1:1", "token"}});
    EXPECT_TRUE(ui.lacks("No devices found"));
    EXPECT_FALSE(ui.find("Found new ports: A"));

    pollPorts(Ports{"B", "A", "C"});
    EXPECT_TRUE(ui.shows("Found new ports: B, C"));
    app.clock.advance(10s);
    EXPECT_TRUE(ui.lacks("Found new ports: B, C"));

    ui.click("Serial Port");
    ui.click("C");
    pollPorts(std::unexpected(VumoServerError{}));
    EXPECT_TRUE(ui.shows("Failed to get devices"));
    EXPECT_EQ(app.states.connectionForm.serialPort(), "C");

    pollPorts(Ports{"A", "B"});
    EXPECT_TRUE(ui.shows("Found new ports: A, B"));
    EXPECT_EQ(tooltipOf("connectButton"), "* Invalid serial port");

    ui.click("Serial Port");
    ui.click("B");
    ui.click("Baudrate");
    ui.click("300");
    ui.click("connectButton");
    EXPECT_EQ(app.controller.connectionConfig(), VumoConnectionConfig(SerialConnectionConfig{"B", 300}));
}

TEST_F(Connect, PingGetsTheCleanAddressAndItsOutputFadesUnlessItIsHeld) {
    const test::TempFolder programs;
    const auto restorePath = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", programs.path().c_str());
    app.states.connectionForm.setIpAddress("010.0.00.1");
    PingModel ping;
    ping.attach(app.states);
    const auto runToItsEnd = [&] {
        ping.pressButton();
        return ui.eventually([&] { return !ping.isPinging(); });
    };
    const auto install = [&](const std::string& script) {
        permissions(programs.write("ping", "#!/bin/sh\n" + script), std::filesystem::perms::owner_all);
    };

    ASSERT_TRUE(runToItsEnd());
    EXPECT_TRUE(ping.output().startsWith("Could not start ping"));

    install(R"(echo; echo "$@"; echo unreachable >&2)");
    ASSERT_TRUE(runToItsEnd());
    app.clock.advance(4s);
    ping.setHoveringOutput(true);
    app.clock.advance(1min);
    ping.setHoveringOutput(false);
    app.clock.advance(4999ms);
    EXPECT_EQ(ping.output(), "-c 4 10.0.0.1\nunreachable\n");
    app.clock.advance(1ms);
    EXPECT_FALSE(ping.showsOutput());

    install("echo started; exec /bin/sleep 600");
    ping.pressButton();
    ASSERT_TRUE(ui.eventually([&] { return ping.output() == "started\n"; }));
    EXPECT_EQ(ping.buttonText(), "Cancel Ping");
    ping.pressButton();
    EXPECT_FALSE(ping.showsOutput());
}

TEST_F(Connect, EveryKindOfCentralUnitHasItsCardAtBothSizes) {
    const std::tuple<QString, CentralUnitInfo, QString> units[]{
        {"kv2", netUnit(KnownDeviceType::kv2), "VU:LUMIFEX"},
        {"kv3", netUnit(KnownDeviceType::kv3), "VU:LUMIFEX"},
        {"vr2", netUnit(KnownDeviceType::vr2), "VU:KORVEN"},
        {"u02", serialUnit(KnownDeviceType::u02), "VU:Z-WIRE"},
        {"j32", serialUnit(KnownDeviceType::j32), "J32"},
        {"net_unknown", netUnit(KnownDeviceType::qx2), "UNKNOWN DEVICE"},
        {"com_unknown", silentSerialPort(), "NO ANSWER"},
        {"com_unknown", serialUnit(std::nullopt), "UNKNOWN DEVICE"},
    };
    app.connect();
    EXPECT_TRUE(ui.shows("Reading central unit information..."));
    for (const QSize size : {MainWindow::preferredSize, MainWindow::smallestSize}) {
        ui.resize(size);
        for (const auto& [picture, unit, title] : units) {
            SCOPED_TRACE(picture.toStdString());
            app.receive(CentralUnitInfoResponse{unit});
            EXPECT_LE(ui.boundsOf(ui.item("centralUnitCard")).right(), size.width());
            EXPECT_TRUE(ui.find(title));
            EXPECT_TRUE(ui.item("centralUnitPicture").property("source").toString().endsWith(picture + ".svg"));
            EXPECT_EQ(ui.find("GENERAL STATUS") == nullptr, unit.isNet);
            EXPECT_EQ(ui.find("Refresh status") != nullptr, unit.isNet);
            EXPECT_EQ(ui.find("Smoke Control Config") != nullptr, picture == "vr2");
            ui.screenshot(QString("unit-%1-%2").arg(picture).arg(size.width()));
        }
    }
    ui.click("Disconnect");
    EXPECT_TRUE(ui.lacks("centralUnitCard"));
    EXPECT_TRUE(ui.shows("VUMO Central Unit - Connected"));
}

TEST_F(Connect, OverASerialPortTheCardSaysWhetherAnAdapterAnswers) {
    app.receiveFromLink(link::VumoServerAddressResponse{{"127.0.0.1:1", "token"}});
    connectTo(silentSerialPort());
    EXPECT_TRUE(ui.shows("VUMO Central Unit - Port Open, Nothing Answered"));
    EXPECT_TRUE(ui.shows("Serial port open, but nothing answered on it"));
    EXPECT_TRUE(ui.find("NO ANSWER"));
    EXPECT_FALSE(ui.find("VUMO Central Unit - Connected"));
    const auto notice = ui.texts().filter("Neither an adapter nor a module answered on /dev/ttyUSB0");
    EXPECT_EQ(notice.size(), 1);
    ui.screenshot("unit-serial-silent");

    app.receive(CentralUnitInfoResponse{serialUnit(KnownDeviceType::j32)});
    EXPECT_TRUE(ui.shows("VUMO Central Unit - Connected"));
    EXPECT_TRUE(ui.shows("An adapter answered on /dev/ttyUSB0 when the port was opened."));
    EXPECT_TRUE(ui.shows("Connected to VUMO bus"));
    EXPECT_FALSE(ui.find("NO ANSWER"));
}

TEST_F(Connect, TheConfigurationTableHasTheRowsOfItsKind) {
    using enum Vr2ConfigType;
    const std::map<int, std::set<Address>> dampers{{1, {{0, 1}, {0, 2}}}, {2, {{0, 2}, {0, 3}}}};
    const std::pair<std::optional<Vr2Config>, QString> cases[]{
        {std::nullopt, "Type|UNKNOWN"},
        {Vr2Config{.type = none, .runFlag = true}, "Type|No configuration|Status|Running"},
        {Vr2Config{.type = simple, .fireCellDamperModules = dampers, .runFlag = true},
         "Type|Simple configuration|Fire cells|2|Damper modules|3|IO modules|0|Status|Running"},
        {Vr2Config{.type = smokeConfig, .comListPosition = 9, .userLogicModules = {{0, 9}}, .runFlag = true},
         "Type|Smoke Configurator|Project name|UNKNOWN|Checksum|UNKNOWN|Fire cells|0 (reading)|"
         "Damper modules|0 (reading)|IO modules|1 (reading)|Status|Reading config..."},
        {Vr2Config{.type = simple, .failedToFinish = true}, "Type|Simple configuration|Status|Failed to read config"},
        {Vr2Config{.type = hazeEdit, .projectName = "<b>Mill</b>", .checksum = 0x1A2B},
         "Type|Haze Editor|Project name|<b>Mill</b>|Checksum|00001A2B|Status|🔴 Not running"},
    };
    app.connect();
    for (const auto& [config, rows] : cases) {
        auto unit = netUnit(KnownDeviceType::vr2);
        unit.vr2Config = config;
        app.receive(CentralUnitInfoResponse{unit});
        EXPECT_EQ(textsBetween("Smoke Control Config", "Refresh status"), rows);
    }
    ui.screenshot("unit-config");
}

TEST_F(Connect, WhatAPollCouldNotReadAgainIsUnknownWithWhenItWasReadAndTheShortStaysTold) {
    auto unit = netUnit(KnownDeviceType::vr2);
    unit.boolFields[shortedToGround] = true;
    unit.vr2Config =
        Vr2Config{.type = Vr2ConfigType::simple, .fireCellDamperModules = {{1, {{0, 1}}}}, .runFlag = true};
    app.clock.advance(1h + 2min + 3s);
    connectTo(unit);
    const auto readAt = QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(app.clock.now()));
    const auto read = [&](const QString& value) {
        return "UNKNOWN\nread " + value + " at " + readAt.toString("HH:mm:ss");
    };
    const QString shorts = "Shorted to +24V DC|%1|Shorted to +24V AC (G)|%2|Shorted to ground (G0)|%3";
    const QString config = "Type|Simple configuration|Fire cells|1|Damper modules|1|IO modules|0|Status|%1";
    EXPECT_EQ(textsBetween("Error Status on VUMO Bus", "Smoke Control Config"), shorts.arg("NO", "NO", "YES"));
    app.clock.advance(1min);
    EXPECT_TRUE(ui.shows("VUMO bus shorted to ground (G0)"));

    // Polls, and then a refresh, that read neither the bus status nor the configuration's head.
    for (int poll = 0; poll < 2; ++poll) {
        app.receive(Vr2ConfigUpdateResponse{});
        app.receive(CentralUnitStatusResponse{});
        app.clock.advance(1s);
    }
    // Its replies garbled, the refresh read not even the type: the one read before stays, marked so, and with it the
    // configuration's table.
    auto unread = netUnit(KnownDeviceType::vr2);
    unread.boolFields.clear();
    unread.type.reset();
    app.receive(CentralUnitInfoResponse{unread});
    EXPECT_TRUE(ui.shows("VU:KORVEN (UNKNOWN, read at " + readAt.toString("HH:mm:ss") + ")"));
    EXPECT_TRUE(ui.lacks("UNKNOWN DEVICE"));
    EXPECT_EQ(textsBetween("Error Status on VUMO Bus", "Smoke Control Config"),
              shorts.arg(read("NO"), read("NO"), read("YES")));
    EXPECT_EQ(textsBetween("Smoke Control Config", "Refresh status"), config.arg(read("Running")));
    EXPECT_TRUE(ui.shows("VUMO bus shorted to ground (G0) (last read at " + readAt.toString("HH:mm:ss") + ")"))
        << "the last short, as the last read";
    // The connection to the bus server is open, but the central unit behind it does not answer.
    EXPECT_TRUE(ui.shows("VUMO Central Unit - Connected, Not Answering"));
    EXPECT_TRUE(ui.texts().join('|').contains("The central unit has not answered since " + readAt.toString("HH:mm:ss") +
                                              ": the card shows what was read"));
    ui.screenshot("unit-unread");

    app.receive(CentralUnitStatusResponse{{{shortedToDC, false}, {shortedToAC, false}, {shortedToGround, false}}});
    app.receive(Vr2ConfigUpdateResponse{unit.vr2Config});
    EXPECT_EQ(textsBetween("Error Status on VUMO Bus", "Smoke Control Config"), shorts.arg("NO", "NO", "NO"));
    EXPECT_EQ(textsBetween("Smoke Control Config", "Refresh status"), config.arg("Running"));
    EXPECT_TRUE(ui.lacks("VUMO bus shorted to ground (G0)"));
    app.receive(CentralUnitInfoResponse{unit});
    EXPECT_TRUE(ui.shows("VU:KORVEN"));
    EXPECT_TRUE(ui.shows("VUMO Central Unit - Connected"));
    EXPECT_FALSE(ui.texts().join('|').contains("has not answered"));
}

TEST_F(Connect, OnlyAValueThatChangesFlashesAndTheFlashFadesOnTime) {
    connectTo(netUnit());
    std::array<StatusValueModel, 2> values;
    std::vector<double> drawn;
    for (auto& value : values) {
        value.attach(app.states);
    }
    values[0].setField(StatusValueModel::ShortedToAC);
    values[1].setField(StatusValueModel::ShortedToDC);
    QObject::connect(&values[0], &StatusValueModel::flashChanged, [&] { drawn.push_back(values[0].flash()); });
    EXPECT_EQ(values[0].flash(), 0) << "A value shown for the first time does not flash";

    app.receive(CentralUnitStatusResponse{{{shortedToAC, true}, {shortedToDC, false}}});
    EXPECT_EQ(values[0].tone(), StatusValueModel::Alarm);
    for (const auto& [step, flash] : {std::pair(50ms, 1.0), {150ms, 0.5}, {149ms, 1.0 / 300}, {1ms, 0.0}}) {
        app.clock.advance(step);
        EXPECT_NEAR(values[0].flash(), flash, 1e-9);
        EXPECT_EQ(values[1].flash(), 0);
    }
    // Held without frames, then faded one frame at a time down to nothing, and then left alone.
    ASSERT_GT(drawn.size(), 10U);
    EXPECT_TRUE(std::ranges::is_sorted(drawn, std::greater()));
    EXPECT_EQ(drawn.front(), 1);
    EXPECT_EQ(drawn.back(), 0);
    const auto frames = drawn.size();
    app.clock.advance(1s);
    EXPECT_EQ(drawn.size(), frames);

    // A change in the middle of a flash starts it again.
    app.receive(CentralUnitStatusResponse{{{shortedToAC, false}, {shortedToDC, false}}});
    app.clock.advance(200ms);
    app.receive(CentralUnitStatusResponse{{{shortedToAC, true}, {shortedToDC, false}}});
    app.clock.advance(50ms);
    EXPECT_EQ(values[0].flash(), 1);
    app.clock.advance(300ms);
    EXPECT_EQ(values[0].flash(), 0);
    EXPECT_EQ(drawn.back(), 0);
}

TEST_F(Connect, TheIpAddressIsEditedInPlace) {
    connectTo(netUnit());
    ui.click("ipAddressButton");
    ui.press(Qt::Key_Return);
    EXPECT_TRUE(ui.shows("* Already has this Address"));
    app.clock.advance(5s);
    EXPECT_TRUE(ui.lacks("* Already has this Address"));

    // Neither way of leaving sends anything.
    ui.type("2");
    ui.press(Qt::Key_Escape);
    EXPECT_TRUE(ui.lacks("10.0.0.2"));
    ui.click("ipAddressButton");
    ui.type("3");
    ui.click("VUMO Status");
    EXPECT_TRUE(ui.lacks("10.0.0.3"));
    EXPECT_TRUE(app.takeSent<ChangeIpAddressRequest>().empty());

    // Pressing the submit button takes the keyboard from the field, and the edit goes on where the submit is refused.
    ui.click("ipAddressButton");
    ui.click("ipAddressButton");
    EXPECT_TRUE(ui.shows("* Already has this Address"));
    ui.press(Qt::Key_Backspace);
    ui.type("040");
    ui.click("ipAddressButton");
    EXPECT_EQ(app.takeSent<ChangeIpAddressRequest>().at(0).ipAddress, "10.0.0.40");
    EXPECT_FALSE(ui.item("10.0.0.040").isEnabled());
    EXPECT_FALSE(ui.item("Refresh status").isEnabled());
    ui.screenshot("unit-changing-ip");
    app.receive(ChangeIpAddressFinishedResponse{"10.0.0.40"});
    EXPECT_EQ(textsBetween("Network Status", "MAC Address"), "IP Address|10.0.0.40");

    auto automatic = netUnit();
    automatic.dhcpActive = true;
    app.receive(CentralUnitInfoResponse{automatic});
    EXPECT_TRUE(ui.shows("Automatic (DHCP)"));
    EXPECT_EQ(tooltipOf("ipAddressButton"), "Cannot change IP-Address");
}

TEST_F(Connect, TheIpAddressRowSaysWhatTheUnitHoldsWhereItIsNotWhereItIsReached) {
    auto unit = netUnit();
    unit.storedIpAddress = "10.0.0.1";
    connectTo(unit);
    EXPECT_EQ(textsBetween("Network Status", "MAC Address"), "IP Address|10.0.0.1");

    // A change not taken whole, or made elsewhere, counts from the unit's next restart.
    unit.storedIpAddress = "10.0.0.9";
    app.receive(CentralUnitInfoResponse{unit});
    EXPECT_EQ(textsBetween("Network Status", "MAC Address"), "IP Address|10.0.0.1\nafter restart: 10.0.0.9");
    // Nor is where it is reached said to be where it listens after a restart, when what it holds could not be read.
    auto storedUnread = unit;
    storedUnread.storedIpAddress.reset();
    auto dhcpUnread = unit;
    dhcpUnread.dhcpActive.reset();
    for (const auto& unread : {storedUnread, dhcpUnread}) {
        app.receive(CentralUnitInfoResponse{unread});
        EXPECT_EQ(textsBetween("Network Status", "MAC Address"), "IP Address|10.0.0.1\nafter restart: UNKNOWN");
    }
    app.clock.advance(1s);
    ui.screenshot("unit-ip-unknown");
    EXPECT_EQ(tooltipOf("ipAddressButton"), "Cannot change IP-Address")
        << "whether it takes a fixed address is unknown";
    app.receive(CentralUnitInfoResponse{unit});

    // The address at which it is reached may then be written back.
    ui.click("ipAddressButton");
    ui.press(Qt::Key_Return);
    EXPECT_TRUE(ui.lacks("* Already has this Address"));
    EXPECT_EQ(app.takeSent<ChangeIpAddressRequest>().at(0).ipAddress, "10.0.0.1");
}

TEST_F(Connect, TheStatusWindowNeedsTheCentralUnitsBusAddress) {
    auto unit = netUnit();
    unit.moduleIdentifier.reset();
    app.connect();
    app.receive(CentralUnitInfoResponse{unit, true});
    EXPECT_TRUE(ui.shows("Scanning for central unit, please wait..."));
    app.receive(CentralUnitInfoResponse{unit});
    EXPECT_TRUE(ui.texts().join('|').contains("Could not determine central unit VUMO address."));
    EXPECT_FALSE(ui.find("Status / advanced settings"));
    EXPECT_FALSE(ui.item("ipAddressButton").isEnabled());

    app.receive(CentralUnitInfoResponse{netUnit()});
    ui.click("Status / advanced settings");
    EXPECT_TRUE(app.state.dffIsOpen(CurrentCentralUnit{}));
    EXPECT_TRUE(ui.item("Close status / advanced settings").isEnabled());
}

} // namespace
} // namespace vumo::field
