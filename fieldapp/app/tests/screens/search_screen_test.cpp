// The search screen under mouse and keys: on scripted states, and against a simulated building.

#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/field_rig.hpp"
#include "fieldapp/app/tests/support/scripted_window.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using enum KnownDeviceType;
using testing::ElementsAre;
using testing::IsSupersetOf;

QQuickItem& rowOf(WindowDriver& ui, const QString& address) {
    QQuickItem* row = &ui.item(address);
    while (row->objectName() != "moduleRow") {
        row = row->parentItem();
    }
    return *row;
}

QQuickItem& cellOf(WindowDriver& ui, const QString& address, const QString& column) {
    return *ui.find(column, &rowOf(ui, address));
}

void chooseFromMenu(WindowDriver& ui, const QString& address, const QString& entry) {
    ui.click(address, Qt::RightButton);
    ui.click(entry);
}

class SearchScreen : public ScriptedWindow {
protected:
    SearchScreen() {
        app.connect();
        app.states.navigation.navigateTo(Screen::search);
    }

    std::vector<SearchResultId> findDampers(int count) {
        std::vector<SearchResult> modules;
        for (int station = 1; station <= count; ++station) {
            modules.emplace_back(foundModule({0, station}, qx2));
        }
        return app.search(modules);
    }

    void clickRangeField(const QString& address, const QString& field) {
        ui.click(ui.centerOf(*ui.find(field, &ui.item(address))));
    }
};

TEST_F(SearchScreen, ATypedRangeIsSearchedOnEnterAndABadOneIsExplained) {
    EXPECT_TRUE(ui.shows("Start search to find modules."));
    clickRangeField("startAddress", "group");
    ui.type("62:10-61");
    ui.screenshot("search-range-list");
    ui.press(Qt::Key_Return);
    ui.press(Qt::Key_Escape);
    EXPECT_TRUE(ui.shows("* Start address > end address"));
    EXPECT_TRUE(ui.find("group", &ui.item("endAddress"))->property("showsError").toBool());
    EXPECT_EQ(tooltipOf("searchButton"), "* Start address > end address");
    ui.screenshot("search-range-error");
    ui.click("Search");
    EXPECT_TRUE(app.takeSent<SearchRequest>().empty());

    ui.click("Reset");
    EXPECT_TRUE(app.states.searchConfig.hasDefaultAddress());
    clickRangeField("startAddress", "group");
    ui.type("61:10-62:05");
    ui.press(Qt::Key_Return);
    const auto sent = app.takeSent<SearchRequest>();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].start, (Address{61, 10}));
    EXPECT_EQ(sent[0].end, (Address{62, 5}));
    EXPECT_TRUE(ui.shows("Searching…"));
    EXPECT_FALSE(ui.item("Function test").isEnabled());
    ui.screenshot("search-running");

    ui.click("Stop");
    EXPECT_FALSE(ui.item("searchButton").isEnabled());
    app.receive(FinishedSearchingResponse{});
    EXPECT_TRUE(ui.shows("No results found."));
    EXPECT_TRUE(ui.item("searchButton").isEnabled());

    // An empty list of a search that the bus cut short is not an empty bus.
    ui.click("Search");
    app.receive(FinishedSearchingResponse{
        ConnectionFailure{ConnectionError::connectionFailureNet, VumoCommunicationError::failedSending}});
    EXPECT_TRUE(ui.shows("The search stopped before its end: Sending error (no echo)"));
    ui.click("Search");
    app.receive(FinishedSearchingResponse{});
    EXPECT_TRUE(ui.shows("No results found."));

    // Rows of a search that the bus cut short keep a line that says so and from where, after the notice has gone.
    const ConnectionFailure notSent{ConnectionError::connectionFailureNet, VumoCommunicationError::failedSending};
    const auto blindText = [](const char* outcome) {
        return QString(outcome) +
               " before its end: Sending error (no echo). No module could answer from 00:03 on, so any there are not "
               "listed.";
    };
    for (const bool reachedEnd : {false, true}) {
        ui.click("Search");
        app.receive(SearchResultFoundResponse{foundModule({0, 1}, qx2)});
        app.receive(FinishedSearchingResponse{notSent, Address{0, 3}, reachedEnd});
        app.clock.advance(9s);
        ui.settle();
        EXPECT_TRUE(ui.shows("00 : 01"));
        EXPECT_TRUE(ui.shows(blindText(reachedEnd ? "The search went blind" : "The search stopped")));
    }
    ui.screenshot("search-cut-short");
    ui.click("Search");
    app.receive(SearchResultFoundResponse{foundModule({0, 1}, qx2)});
    app.receive(FinishedSearchingResponse{});
    ui.settle();
    EXPECT_TRUE(ui.lacks(blindText("The search stopped")));
}

TEST_F(SearchScreen, TheListFollowsItsEndUntilScrolledAndTheFocusStaysWithItsModule) {
    const auto arrive = [&](int first, int last) {
        for (int station = first; station <= last; ++station) {
            app.receive(SearchResultFoundResponse{foundModule({0, station}, qx2)});
            ui.settle();
        }
    };
    ui.click("Search");
    arrive(1, 40);
    EXPECT_TRUE(ui.shows("00 : 40"));
    EXPECT_TRUE(ui.lacks("00 : 01"));
    const QPoint overList = ui.centerOf(ui.item("moduleList"));
    ui.wheel(overList, -20);
    arrive(41, 59);
    app.receive(FinishedSearchingResponse{});
    EXPECT_TRUE(ui.shows("00 : 01"));

    ui.click("00 : 02");
    ui.press(Qt::Key_Tab);
    ui.wheel(overList, 20);
    ASSERT_TRUE(ui.lacks("00 : 03"));
    ui.press(Qt::Key_F2);
    EXPECT_THAT(ui.texts(&ui.item("changeAddress")), IsSupersetOf({"00", "03"}));
    EXPECT_EQ(ui.boundsOf(ui.item("changeAddress")).top(), ui.boundsOf(rowOf(ui, "00 : 03")).bottom());

    // The first Escape leaves the field.
    ui.press(Qt::Key_Escape);
    ui.press(Qt::Key_Escape);
    EXPECT_TRUE(ui.lacks("changeAddress"));
    ui.click("00 : 03");
    ui.press(Qt::Key_F2);
    EXPECT_EQ(ui.find("changeAddress"), nullptr);
}

TEST_F(SearchScreen, TheNumberListStaysClearOfItsFieldWhenAMessageMovesTheCard) {
    findDampers(40);
    ui.wheel(ui.centerOf(ui.item("moduleList")), 20);
    ui.click("00 : 40");
    ui.press(Qt::Key_F2);
    ASSERT_TRUE(ui.shows("numberList"));
    ui.type("00:60");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.shows("* Invalid address"));

    const QQuickItem& field = *ui.find("station", &ui.item("changeAddress"));
    EXPECT_TRUE(ui.eventually([&] { return ui.boundsOf(ui.item("numberList")).bottom() == ui.boundsOf(field).top(); }));
}

TEST_F(SearchScreen, ColumnsAreDraggedWithinTheirLimitsAndScrollSideways) {
    findDampers(3);
    const auto dragProductBy = [&](int distance) {
        const QRectF title = ui.boundsOf(*ui.find("Product", &ui.item("titleRow"))->parentItem());
        const QPoint handle = QPointF(title.right() - 5, title.center().y()).toPoint();
        ui.drag(handle, handle + QPoint(distance, 0));
        return cellOf(ui, "00 : 01", "Product").width();
    };
    EXPECT_EQ(dragProductBy(40), 160);
    EXPECT_EQ(dragProductBy(-200), 20);
    EXPECT_EQ(dragProductBy(700), 500);

    const auto offset = [&] {
        return ui.centerOf(cellOf(ui, "00 : 01", "Fire State")).x() - ui.centerOf(ui.item("status/fireState")).x();
    };
    EXPECT_EQ(offset(), 0);
    const QRectF bar = ui.boundsOf(ui.item("sidewaysBar"));
    ui.drag(bar.center().toPoint(), QPointF(bar.right(), bar.center().y()).toPoint());
    EXPECT_LE(ui.boundsOf(ui.item("status/damper2Error")).right(), bar.right());
    EXPECT_EQ(offset(), 0);
}

TEST_F(SearchScreen, CellsShowErrorsAndModulesTextsAsTheyAre) {
    const auto ids = findDampers(2);
    app.receive(ReadParameterFieldResponse{ids[0], ParameterField::moduleId, "<b>Hall</b>"});
    app.receive(ReadParameterFieldResponse{ids[0], ParameterField::watchdog, "0"});
    app.receive(
        ReadParameterFieldResponse{ids[1], ParameterField::moduleId, std::unexpected(VumoCommunicationError::silent)});
    app.receive(StatusBitUpdateResponse{
        ids[1], {{PrimaryStatusBit::fireState, std::unexpected(VumoCommunicationError::busShorted)}}});

    EXPECT_EQ(ui.item("<b>Hall</b>").property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(tooltipOf("<b>Hall</b>"), "Double click to open status / advanced settings");
    EXPECT_TRUE(tooltipOf("Silent Error").startsWith("Silent Error\nThe module is silent"));
    ui.screenshot("search-error-tooltip");
    ui.hover(ui.centerOf(cellOf(ui, "00 : 02", "Fire State")));
    app.clock.advance(300ms);
    EXPECT_TRUE(ui.tooltip().startsWith("Bus Short Circuit Error\n"));

    EXPECT_TRUE(ui.shows("watchdogMark"));
    app.receive(CentralUnitInfoResponse{{.type = vr2}});
    EXPECT_TRUE(ui.lacks("watchdogMark"));
    EXPECT_FALSE(ui.item("Set watchdogs…").isEnabled());
}

TEST_F(SearchScreen, AnOpenWindowIsClosedFromItsRowAndALostConnectionClosesTheModal) {
    const auto ids = findDampers(2);
    ui.doubleClick("00 : 01");
    EXPECT_TRUE(app.state.dffIsOpen(ids[0]));
    EXPECT_EQ(tooltipOf("prefix/dff"), "Close status / advanced settings");
    ui.screenshot("search-window-open");
    ui.click("prefix/dff");
    EXPECT_EQ(app.takeSent<CloseDffRequest>().size(), 1);
    app.receive(DffClosedResponse{app.state.getDffId(ids[0]).value()});

    ui.hover("00 : 02");
    ui.click("rowMenuButton");
    ui.click("Change address");
    ASSERT_TRUE(ui.shows("changeAddress"));
    app.receive(DisconnectedResponse{});
    EXPECT_TRUE(ui.lacks("changeAddress"));
    EXPECT_TRUE(ui.lacks("numberList"));
}

class SearchInBuilding : public testing::Test, WithDisplay {
protected:
    SearchInBuilding() {
        rig.connectOverNet();
        rig.states->navigation.navigateTo(Screen::search);
    }

    bool flagIsSet(const QString& address, const QString& flag) {
        const QQuickItem* cell = ui.find(flag, &rowOf(ui, address));
        return cell != nullptr && cell->property("isSet").toBool();
    }

    /// Picks the row at `address`, opens its change of address with F2 and types `typed` into it.
    void openChangeAddress(const QString& address, const QString& typed) {
        ui.click(address);
        ui.press(Qt::Key_F2);
        ui.type(typed);
    }

    /// As `openChangeAddress`, and submits it with Enter.
    void changeAddress(const QString& address, const QString& typed) {
        openChangeAddress(address, typed);
        ui.press(Qt::Key_Return);
    }

    FieldRig rig{{.simulator = {.clock = sim::stopped_clock()}}};
    WindowDriver ui{*rig.states};
};

TEST_F(SearchInBuilding, EveryTypeShowsItsColumns) {
    rig.building.module("00:05").set_faults({.double_address = true});
    for (const auto* column : {"Central ID", "Program (PLC)", "Serial Number", "Firmware"}) {
        ui.click(column);
    }
    ui.click("Search");
    ASSERT_TRUE(ui.shows("61 : 02"));
    ASSERT_TRUE(ui.shows("Search"));
    ASSERT_TRUE(ui.lacks("(not read yet)"));
    ui.screenshot("search-results-end");
    ui.click("foldStrip");
    ui.wheel(ui.centerOf(ui.item("moduleList")), -20);
    ASSERT_TRUE(ui.lacks("(not read yet)"));

    EXPECT_THAT(ui.texts(&rowOf(ui, "00 : 04")), IsSupersetOf({"30 seconds", "Café kitchen", "Harbour House", "2"}));
    EXPECT_THAT(ui.texts(&rowOf(ui, "00 : 05")), testing::Contains("Bus Error/Dbl. Addr"));
    EXPECT_THAT(ui.texts(&rowOf(ui, "00 : 07")), IsSupersetOf({"None", "Not in config (i)"}));
    ui.hover(ui.centerOf(cellOf(ui, "00 : 07", "Product")));
    rig.clock.advance(1s);
    EXPECT_EQ(ui.tooltip(), "Damper function: Evacuation damper");
    ui.screenshot("search-results");

    ui.click("foldStrip");
    ui.resize(MainWindow::smallestSize);
    ui.click("00 : 01", Qt::RightButton);
    ui.screenshot("search-results-small");
}

TEST_F(SearchInBuilding, AnIoModuleThatWasDoubleAddressedIsShownAsTheSearchShowsItOnceItAnswersAlone) {
    rig.building.module("00:20").set_faults({.double_address = true});
    rig.search({0, 12}, {0, 21});
    ASSERT_THAT(ui.texts(&rowOf(ui, "00 : 20")), testing::Contains("Bus Error/Dbl. Addr"));
    ui.screenshot("search-io-double-addressed");

    rig.building.module("00:20").set_faults({});
    ASSERT_TRUE(ui.eventually([&] { return ui.lacks("Bus Error/Dbl. Addr"); }));
    rig.settle();
    ui.settle();
    ui.screenshot("search-io-answers-alone");
    EXPECT_THAT(ui.texts(&rowOf(ui, "00 : 20")), IsSupersetOf({"VU:SAVIO (I/O)", "Fan room"}));
    // Its flags are not read, as those of the I/O module beside it.
    const auto readsFlags = [&](const QString& address) {
        return rowOf(ui, address).property("row").value<QObject*>()->property("isStatusUpdating").toBool();
    };
    EXPECT_FALSE(readsFlags("00 : 20"));
    EXPECT_FALSE(readsFlags("00 : 21"));
    EXPECT_TRUE(readsFlags("00 : 12"));
}

TEST_F(SearchInBuilding, ADamperModuleWhoseTwinReturnsIsMarkedAgainByTheReadsOfItsFlags) {
    rig.search({0, 12}, {0, 12});
    ASSERT_TRUE(ui.lacks("Bus Error/Dbl. Addr"));
    rig.building.module("00:12").set_faults({.double_address = true});
    const bool marked = ui.shows("Bus Error/Dbl. Addr");
    ui.settle();
    ui.screenshot("search-twin-returns");
    EXPECT_TRUE(marked) << "the row shows one module while two answer";
}

TEST_F(SearchInBuilding, SmokeAddsItsColumnWhichLeavesAfterTheReset) {
    ui.click("Only active");
    rig.search({0, 1}, {0, 12});
    EXPECT_TRUE(ui.shows("status/standBy"));
    EXPECT_EQ(ui.find("status/sdSmokeDetected"), nullptr);

    rig.building.module("00:02").trip_detector();
    ASSERT_TRUE(ui.eventually([&] { return flagIsSet("00 : 02", "SD - Smoke Detected"); }));
    EXPECT_FALSE(flagIsSet("00 : 01", "SD - Smoke Detected"));
    ui.screenshot("search-smoke");

    chooseFromMenu(ui, "00 : 02", "Reset smoke detector");
    EXPECT_TRUE(ui.eventually([&] {
        rig.clock.advance(100ms);
        return ui.find("status/sdSmokeDetected") == nullptr;
    }));

    // A wrong store of the command also forces the damper open, which the bar says although the smoke has gone.
    const auto module = rig.building.module("00:02");
    module.set_faults({.wrong_read_back = {{sim::MemType::Ram, 44}}});
    module.trip_detector();
    ASSERT_TRUE(ui.eventually([&] { return flagIsSet("00 : 02", "SD - Smoke Detected"); }));
    chooseFromMenu(ui, "00 : 02", "Reset smoke detector");
    EXPECT_TRUE(ui.shows("Module 00:02 holds commands that were not sent: force open on"));
    EXPECT_TRUE(ui.shows("00 : 02 (i)")) << "the row keeps saying so";
    ui.screenshot("search-reset-commands-not-kept");

    // A module that refuses the command goes on reporting smoke, and the bar says so once the last notice has had its
    // time.
    rig.clock.advance(10s);
    module.set_faults({.protected_words = {{sim::MemType::Ram, 44}}});
    module.trip_detector();
    ASSERT_TRUE(ui.eventually([&] { return flagIsSet("00 : 02 (i)", "SD - Smoke Detected"); }));
    chooseFromMenu(ui, "00 : 02 (i)", "Reset smoke detector");
    EXPECT_TRUE(ui.shows("Smoke detector of module 00:02 not reset: Invalid value"));
    EXPECT_TRUE(flagIsSet("00 : 02 (i)", "SD - Smoke Detected"));
    ui.screenshot("search-reset-refused");
}

TEST_F(SearchInBuilding, FunctionTestsOneAfterAnotherNameEveryModuleThatHoldsCommandsThatWereNotSent) {
    for (const auto* address : {"00:01", "00:02", "00:03"}) {
        rig.building.module(address).set_faults({.wrong_read_back = {{sim::MemType::Ram, 44}}});
    }
    rig.search({0, 1}, {0, 4});
    // Each row keeps a mark once the test has failed.
    for (const QString address : {"00 : 01", "00 : 02", "00 : 03"}) {
        chooseFromMenu(ui, address, "Function test dampers");
        ASSERT_TRUE(
            ui.eventually([&] { return ui.find("prefix/FunctionTestFail", &rowOf(ui, address + " (i)")) != nullptr; }));
    }
    EXPECT_TRUE(ui.shows("Modules hold commands that were not sent: force open on at 00:01, 00:02, 00:03"));
    ui.screenshot("search-tests-commands-not-kept");

    // One that holds what it was sent again leaves the notice and loses its mark, and the next finding shows the notice
    // again with the rest.
    const auto mended = rig.building.module("00:02");
    mended.set_faults({});
    mended.write(sim::MemType::Ram, 44, 0);
    chooseFromMenu(ui, "00 : 02 (i)", "Function test dampers");
    EXPECT_TRUE(ui.shows("Modules hold commands that were not sent: force open on at 00:01, 00:03"));
    EXPECT_TRUE(ui.shows("00 : 02"));
    EXPECT_TRUE(ui.lacks("00 : 02 (i)"));
    rig.clock.advance(10s);
    ASSERT_TRUE(ui.lacks("Modules hold commands that were not sent: force open on at 00:01, 00:03"));
    rig.building.module("00:04").set_faults({.wrong_read_back = {{sim::MemType::Ram, 44}}});
    chooseFromMenu(ui, "00 : 04", "Function test dampers");
    EXPECT_TRUE(ui.shows("Modules hold commands that were not sent: force open on at 00:01, 00:03, 00:04"));
    ui.screenshot("search-tests-commands-not-kept-mended");
}

TEST_F(SearchInBuilding, AResetOfEveryDetectorNamesEachModuleThatStoredItsCommandsWrong) {
    for (const auto* address : {"00:01", "00:03"}) {
        rig.building.module(address).set_faults({.wrong_read_back = {{sim::MemType::Ram, 44}}});
        rig.building.module(address).trip_detector();
    }
    ui.click("Reset detectors…");
    ui.click("Reset detectors");
    ASSERT_TRUE(ui.shows("Modules hold commands that were not sent: force open on at 00:01, 00:03"));
    ui.screenshot("search-reset-all-commands-not-kept");
}

TEST_F(SearchInBuilding, F2MovesAModuleUnlessAnotherHasTheAddress) {
    rig.search({0, 1}, {0, 4});
    openChangeAddress("00 : 02", "00:05");
    ui.screenshot("search-change-address");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.shows("Double addressing error:\nAnother module has this address"));
    ui.screenshot("search-address-taken");

    ui.click(ui.centerOf(*ui.find("station", &ui.item("changeAddress"))));
    ui.type("30");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.lacks("changeAddress"));
    EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:03", "00:04", "00:30"));
    EXPECT_GT(ui.centerOf(ui.item("00 : 30")).y(), ui.centerOf(ui.item("00 : 04")).y());
    ui.screenshot("search-moved");

    ui.press(Qt::Key_F2);
    EXPECT_THAT(ui.texts(&ui.item("changeAddress")), IsSupersetOf({"00", "03"}));
}

TEST_F(SearchInBuilding, AModuleThatStoredItsStationOtherwiseIsWrittenAgainWhereItAnswers) {
    rig.search({0, 1}, {0, 4});
    auto module = rig.building.module("00:02");
    const auto meant = static_cast<bus::Word>((module.read(sim::MemType::Eeprom, 1) & 0xFF) | (30 << 8));
    module.set_faults({.wrong_read_back = {{sim::MemType::Eeprom, 1}}});
    changeAddress("00 : 02", "00:30");
    ASSERT_TRUE(ui.shows("Moved to 00:30, where it answers,\nbut it holds another value than the one written"));
    EXPECT_NE(module.read(sim::MemType::Eeprom, 1), meant);
    EXPECT_TRUE(ui.item("Apply").isEnabled());
    ui.screenshot("search-address-stored-otherwise");

    // Still stored otherwise, the word is no success; once the module keeps it, the modal closes.
    const auto written = rig.building.writes().size();
    ui.click("Apply");
    ASSERT_TRUE(ui.eventually([&] { return rig.building.writes().size() > written && ui.item("Apply").isEnabled(); }));
    EXPECT_EQ(rig.building.writes().back().value, meant);
    EXPECT_TRUE(ui.shows("Moved to 00:30, where it answers,\nbut it holds another value than the one written"));
    module.set_faults({});
    ui.click("Apply");
    ASSERT_TRUE(ui.lacks("changeAddress"));
    EXPECT_EQ(module.read(sim::MemType::Eeprom, 1), meant);
    EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:03", "00:04", "00:30"));
    ui.screenshot("search-address-written-again");
}

TEST_F(SearchInBuilding, AModuleLeftHoldingItsStationOtherwiseIsMarkedAndMovedOnFromTheWordMeant) {
    rig.search({0, 1}, {0, 4});
    auto module = rig.building.module("00:04");
    const auto ownBits = static_cast<bus::Word>(module.read(sim::MemType::Eeprom, 1) & 0xFF);
    module.set_faults({.wrong_read_back = {{sim::MemType::Eeprom, 1}}});
    changeAddress("00 : 04", "00:31");
    ASSERT_TRUE(ui.shows("Moved to 00:31, where it answers,\nbut it holds another value than the one written"));
    ui.press(Qt::Key_Escape);
    ui.press(Qt::Key_Escape);
    ASSERT_TRUE(ui.lacks("changeAddress"));
    EXPECT_TRUE(ui.shows("00 : 31 (i)"));
    ui.screenshot("search-address-held-otherwise");
    // A new search finds it holding those bits still, and so with its mark.
    rig.search({0, 31}, {0, 31});
    EXPECT_TRUE(ui.shows("00 : 31 (i)"));

    // A new modal starts from the word meant: it may write it where the module answers ...
    module.set_faults({});
    chooseFromMenu(ui, "00 : 31 (i)", "Change address");
    ASSERT_TRUE(ui.eventually([&] { return ui.find("changeAddress") != nullptr; }));
    EXPECT_TRUE(ui.lacks("* Module already has this address"));
    EXPECT_TRUE(ui.item("Apply").isEnabled());
    ui.screenshot("search-address-held-otherwise-reopened");
    ui.type("00:31");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.lacks("changeAddress"));
    EXPECT_EQ(module.read(sim::MemType::Eeprom, 1), static_cast<bus::Word>(ownBits | (31 << 8)));
    ASSERT_TRUE(ui.shows("00 : 31"));
    ui.screenshot("search-address-held-otherwise-mended");

    // ... or, with the mark left, move the module on.
    module.set_faults({.wrong_read_back = {{sim::MemType::Eeprom, 1}}});
    chooseFromMenu(ui, "00 : 31", "Change address");
    ui.type("00:33");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.shows("Moved to 00:33, where it answers,\nbut it holds another value than the one written"));
    ui.press(Qt::Key_Escape);
    ui.press(Qt::Key_Escape);
    ASSERT_TRUE(ui.lacks("changeAddress"));
    module.set_faults({});
    chooseFromMenu(ui, "00 : 33 (i)", "Change address");
    ui.type("00:32");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.lacks("changeAddress"));
    EXPECT_EQ(module.read(sim::MemType::Eeprom, 1), static_cast<bus::Word>(ownBits | (32 << 8)));
    EXPECT_THAT(rig.addresses(), ElementsAre("00:32"));
    EXPECT_TRUE(ui.shows("00 : 32"));
    ui.screenshot("search-address-held-otherwise-moved-on");
}

TEST_F(SearchInBuilding, AModuleThatTookAnotherGroupGoesOnToTheOneMeantOrIsLeftWhereItAnswers) {
    rig.search({0, 1}, {0, 4});
    auto module = rig.building.module("00:03");
    const auto meant = static_cast<bus::Word>((module.read(sim::MemType::Eeprom, 0) & 0xFF00) | 61);
    module.set_faults({.wrong_read_back = {{sim::MemType::Eeprom, 0}}});
    changeAddress("00 : 03", "61:03");
    ASSERT_TRUE(ui.shows("Failed to change address:\nit took 60:03 in place of 61:03, and answers there"));
    ui.screenshot("search-address-took-another-group");

    module.set_faults({});
    ui.click("Apply");
    ASSERT_TRUE(ui.lacks("changeAddress"));
    EXPECT_EQ(module.read(sim::MemType::Eeprom, 0), meant);
    EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:02", "00:04", "61:03"));

    // Left alone, a module that holds another word than the one written stays where it answers, with its row there.
    rig.building.module("00:01").set_faults({.wrong_read_back = {{sim::MemType::Eeprom, 1}}});
    changeAddress("00 : 01", "00:35");
    ASSERT_TRUE(ui.shows("Moved to 00:35, where it answers,\nbut it holds another value than the one written"));
    ui.press(Qt::Key_Escape);
    ui.press(Qt::Key_Escape);
    ASSERT_TRUE(ui.lacks("changeAddress"));
    EXPECT_THAT(rig.addresses(), ElementsAre("00:02", "00:04", "00:35", "61:03"));
    EXPECT_TRUE(ui.shows("00 : 35 (i)")) << "the row says that the module holds another word than the one written";
    ui.screenshot("search-address-left-alone");
}

TEST_F(SearchInBuilding, AModuleThatCouldNotBeAskedAfterItsMoveIsNotSaidToAnswerNowhere) {
    rig.search({0, 1}, {0, 4});
    // It takes the station, and shorts the bus as it does.
    auto module = rig.building.module("00:02");
    module.set_faults({.shorting_words = {{sim::MemType::Eeprom, 1}}});
    changeAddress("00 : 02", "00:30");
    ASSERT_TRUE(ui.shows("Failed to change address:\nwhere it answers could not be checked: Bus Short Circuit Error"));
    EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:02", "00:03", "00:04"));
    ui.screenshot("search-address-unchecked");

    // Tried again once the bus carries, it finds a module at 00:30: no other module, but nothing tells it apart from
    // one.
    module.set_faults({});
    rig.building.set_faults(sim::BusFaults{});
    const auto written = rig.building.writes().size();
    ui.click("Apply");
    ASSERT_TRUE(ui.shows("Not moved: a module answers at 00:30,\nand this one no longer answers at 00:02.\nIt may be "
                         "this module, moved there by the change\nthat could not be checked.\nA search shows where it "
                         "answers."));
    EXPECT_EQ(rig.building.writes().size(), written);
    EXPECT_EQ(module.read(sim::MemType::Eeprom, 1) >> 8, 30);
    EXPECT_FALSE(ui.item("Apply").isEnabled());
    ui.screenshot("search-address-unchecked-tried-again");
}

TEST_F(SearchInBuilding, EnterInTheGroupMovesOnToTheStationAndNotTheModule) {
    rig.search({0, 1}, {0, 4});
    changeAddress("00 : 02", "61");
    ASSERT_TRUE(ui.eventually([&] {
        QQuickItem* modal = ui.find("changeAddress");
        const QQuickItem* station = modal != nullptr ? ui.find("station", modal) : nullptr;
        return station != nullptr && station->property("input").value<QQuickItem*>()->hasActiveFocus();
    }));
    ui.screenshot("search-group-entered");

    ui.type("05");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.lacks("changeAddress"));
    EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:03", "00:04", "61:05"));
}

TEST_F(SearchInBuilding, AFunctionTestShowsWhetherTheDampersMoved) {
    rig.building.module("00:02").set_stuck(1, true);
    rig.search({0, 1}, {0, 3});
    for (const auto* address : {"00 : 01", "00 : 02"}) {
        chooseFromMenu(ui, address, "Function test dampers");
        EXPECT_NE(ui.find("prefix/FunctionTest", &rowOf(ui, address)), nullptr);
        ASSERT_TRUE(ui.eventually([&] { return flagIsSet(address, "Function Test"); }));
    }
    ui.screenshot("search-testing");

    rig.building.skip(60s);
    rig.clock.advance(10s);
    ASSERT_TRUE(ui.eventually([&] { return rig.state.functionTestingModules().empty(); }));
    EXPECT_NE(ui.find("prefix/FunctionTestSuccess", &rowOf(ui, "00 : 01")), nullptr);
    EXPECT_NE(ui.find("prefix/FunctionTestFail", &rowOf(ui, "00 : 02")), nullptr);
    ui.screenshot("search-tested");
}

TEST_F(SearchInBuilding, TheMenuSetsADamperFunctionAndStartsAndStopsABlink) {
    rig.search({0, 6}, {0, 8});
    chooseFromMenu(ui, "00 : 08", "Set damper function");
    ui.screenshot("search-damper-function");
    ui.click("Regulating damper");
    EXPECT_TRUE(ui.lacks("setDamperFunction"));
    EXPECT_TRUE(ui.eventually(
        [&] { return rig.module({0, 8}).device.option == bus::option_number(DamperFunction::Regulating); }));

    chooseFromMenu(ui, "00 : 06", "Identify (blink lights)");
    EXPECT_TRUE(ui.shows("prefix/IdentifyQx3"));
    ui.screenshot("search-identifying");
    chooseFromMenu(ui, "00 : 06", "Stop identification blink");
    rig.building.skip(5s);
    EXPECT_TRUE(ui.lacks("prefix/IdentifyQx3"));
}

} // namespace
} // namespace vumo::field
