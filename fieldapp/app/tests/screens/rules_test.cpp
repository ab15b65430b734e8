#include <QFile>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "fieldapp/app/controls/buttons/link_model.hpp"
#include "fieldapp/app/controls/info_bar/info_bar_model.hpp"
#include "fieldapp/app/controls/input/suggestions.hpp"
#include "fieldapp/app/controls/modal/follower_placement.hpp"
#include "fieldapp/app/controls/tooltip/tooltip_model.hpp"
#include "fieldapp/app/controls/window/window_model.hpp"
#include "fieldapp/app/input/text_formatters.hpp"
#include "fieldapp/app/input/text_validators.hpp"
#include "fieldapp/app/layout/navigation_model.hpp"
#include "fieldapp/app/screens/info/license_model.hpp"
#include "fieldapp/app/tests/support/scripted_window.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

using TextCases = std::vector<std::pair<QString, QString>>;

TEST(TextFilters, AnEditIsTakenWholeOrRefusedAndNeverTurnsIntoAnotherValue) {
    const TextFilter line;
    TextFilter threeLong;
    threeLong.setProperty("maximumLength", 3);
    const IpAddressFormatter address;
    const DeviceTypeFormatter articleId;
    const struct {
        const QValidator& filter;
        QString before;
        QString after;
        QString shown;
    } edits[] = {
        {address, "", "300.1.1.1", "300.1.1.1"},
        {address, "1.2.3.4", "1.2.3.4.5", "1.2.3.4.5"},
        {address, "", "192.168.000.001", "192.168.000.001"},
        {address, "192.168.000.001", "192.168.000.0011", "192.168.000.001"},
        {address, "", "1234567890123456", ""},
        {address, "", ".1..2", ".1..2"},
        {address, "", "127.0.0.1:30323", ""},
        {address, "1", "1a", "1"},
        {address, "10.0.0.1", "10.0.0.1\n", "10.0.0.1"},
        {line, "", "2\n5", ""},
        {line, "2", "2\u2028", "2"},
        {line, "2", "25", "25"},
        {threeLong, "", "1\n2", ""},
        {threeLong, "", "1234", ""},
        {threeLong, "12", "123", "123"},
        {articleId, "", "qx2", "QX2"},
        {articleId, "Q", "Q\tX", "Q"},
    };
    for (auto [filter, before, after, shown] : edits) {
        int caret = static_cast<int>(after.size());
        const bool taken = filter.validate(after, caret) != QValidator::Invalid;
        EXPECT_EQ(taken ? after : before, shown) << before.toStdString() << " -> " << after.toStdString();
    }
    EXPECT_EQ(cleanIpAddress("010.0.00.100"), "10.0.0.100");
}

TEST(Validators, ArticleIdMustBeSafeInAFileName) {
    const TextCases cases{
        {"", "* Too short (0/3)"},       {"ABCD", "* Too long (4/3)"},    {"AB1", ""},
        {"../", "* Invalid article ID"}, {"1AB", "* Invalid article ID"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(deviceTypeValidator(text), message);
    }
}

TEST(Validators, LegacyAddressesNeedTheSetting) {
    const QString invalid = "* Invalid address";
    const std::tuple<Address, QString, QString> cases[]{
        {{0, 1}, "", ""},      {{63, 59}, "", ""},          {{0, 60}, invalid, ""},
        {{5, 1}, invalid, ""}, {{64, 1}, invalid, invalid}, {{0, 0}, invalid, invalid},
    };
    for (const auto& [address, standard, legacy] : cases) {
        EXPECT_EQ(getAddressError(address.group, address.station), standard);
        EXPECT_EQ(getAddressError(address.group, address.station, true), legacy);
    }
    EXPECT_EQ(getAddressError(0, std::nullopt), "* Incomplete address");
}

TEST(Suggestions, MatchASubsequenceInAnyCase) {
    EXPECT_TRUE(fuzzyMatch("1709", "172.16.0.9"));
    EXPECT_TRUE(fuzzyMatch("ab", "xAyB"));
    EXPECT_FALSE(fuzzyMatch("162", "172.16.0.9"));
    EXPECT_FALSE(fuzzyMatch("99", "172.16.0.9"));
}

TEST(Captions, OfLinksAndOfTheWindow) {
    EXPECT_EQ(LinkModel::caption("https://www.example.com/www.a"), "example.com/www.a");
    EXPECT_EQ(LinkModel::caption("ftp://www.example.com/http://"), "ftp://www.example.com/http://");
    EXPECT_EQ(WindowModel::titleFor("1.2.0"), "");
    EXPECT_EQ(WindowModel::titleFor("1.2.0-beta.1"), "1.2.0-beta.1");
}

TEST(Routes, LeadEveryScreenToAPageOfItsOwnAndNothingElseAnywhere) {
    MainAreaNavigationState navigation;
    std::set<QString> pages;
    for (const Screen screen : {Screen::connect, Screen::search, Screen::seqAddr, Screen::settings, Screen::info}) {
        navigation.navigateTo(screen);
        const QUrl page = NavigationModel::pageOf(navigation.currentScreenStr());
        EXPECT_TRUE(QFile::exists(":" + page.path())) << page.toString().toStdString();
        pages.insert(page.toString());
    }
    EXPECT_EQ(pages.size(), 5U);

    for (const char* stray : {"", "Search", "search ", "licence"}) {
        try {
            NavigationModel::pageOf(stray);
            ADD_FAILURE() << "a page for \"" << stray << '"';
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), "Invalid route: " + std::string(stray));
        }
    }
}

TEST(WindowPlacement, FitsTheDisplay) {
    const std::pair<QSize, WindowPlacement> cases[]{
        {{1920, 1080}, {{291, 169, 1338, 743}, false}},
        {{1366, 728}, {{0, 0, 663, 628}, true}},
        {{1338, 743}, {{0, 0, 663, 628}, true}},
        {{640, 480}, {{0, 0, 663, 628}, false}},
    };
    for (const auto& [display, placement] : cases) {
        EXPECT_TRUE(WindowPlacement::on({{0, 0}, display}) == placement) << display.width();
    }
}

TEST(FollowerPlacement, HangsBelowTheAnchorOrStandsOnItAndStaysInTheWindow) {
    const QSizeF window(663, 628);
    const QSizeF list(200, 100);
    const struct {
        QRectF anchor;
        qreal xOffset;
        QPointF corner;
    } cases[]{
        {{40, 300, 120, 30}, 0, {40, 330}}, // left-aligned below
        {{40, 300, 120, 30}, 109, {149, 330}},
        {{40, 498, 120, 30}, 0, {40, 528}}, // just fits: its bottom on the window's
        {{40, 499, 120, 30}, 0, {40, 399}}, // one pixel more opens it upwards, onto the anchor's top
        {{40, 600, 120, 28}, 0, {40, 500}},
        {{560, 300, 100, 30}, 0, {463, 330}}, // pushed back from the right edge ...
        {{-30, 300, 100, 30}, 0, {0, 330}},   // ... and from the left one
        {{40, 20, 120, 600}, 0, {40, 0}},     // no room on either side: from the top
    };
    for (const auto& [anchor, xOffset, corner] : cases) {
        EXPECT_EQ(FollowerPlacement::place(anchor, window, list, xOffset), corner) << anchor.y() << ' ' << xOffset;
    }
}

TEST(Tooltip, ToleratesACreepingCursorButNotAMovingOne) {
    ScriptedApp app;
    for (const auto& [pixelsPerSecond, comesUp] : {std::pair{18.0, true}, {60.0, false}}) {
        TooltipModel tooltip;
        tooltip.attach(app.states);
        for (int step = 0; step < 30; ++step) {
            tooltip.handleHover({step * pixelsPerSecond / 20, 0}, 1000);
            app.clock.advance(50ms);
        }
        EXPECT_EQ(tooltip.isShown(), comesUp) << pixelsPerSecond;
    }
}

TEST(Licenses, EveryPackageHasItsText) {
    LicenseModel licenses;
    ASSERT_TRUE(licenses.packages().contains("Qt"));
    for (int index = 0; index < licenses.packages().size(); ++index) {
        licenses.setProperty("current", index);
        EXPECT_TRUE(licenses.text().contains("copyright", Qt::CaseInsensitive)) << index;
    }
}

class InfoBar : public testing::Test {
protected:
    InfoBar() { bar.attach(app.states); }

    /// The message is there until just before that time has passed.
    void expectFor(std::chrono::milliseconds time, const QString& text) {
        app.clock.advance(time - 1ms);
        EXPECT_EQ(bar.text(), text);
        app.clock.advance(1ms);
        EXPECT_NE(bar.text(), text);
    }

    ScriptedApp app;
    /// The test plays the controller's part.
    VumoState& state = const_cast<VumoState&>(app.state);
    InfoBarModel bar;
};

TEST_F(InfoBar, TellsOfEachChangeOfTheConnectionOnce) {
    state.setConnectionStatus(VumoConnectionStatus::connecting);
    EXPECT_FALSE(bar.isShown());
    for (int round = 0; round < 2; ++round) {
        state.setConnectionError({ConnectionError::vumoServerError, VumoCommunicationError::silent});
        expectFor(8s, "Internal connection error (server). Please report this issue to Dorvane AB  |  Silent Error");
        state.setConnectionError({ConnectionError::connectionFailureNet});
        EXPECT_FALSE(bar.isShown());
        EXPECT_EQ(bar.tone(), InfoBarModel::Error);

        state.setConnectionStatus(VumoConnectionStatus::connected);
        expectFor(3s, "Connected to VUMO bus");
        state.onDisconnect();
        expectFor(3s, "Disconnected from VUMO bus");
    }
}

TEST_F(InfoBar, ASearchThatTheBusEndedSaysWhyAndNotThatTheConnectionFailed) {
    app.connect();
    state.setSearchError({ConnectionError::connectionFailureNet, VumoCommunicationError::failedSending});
    expectFor(8s, "Search stopped, since no module can answer on the bus  |  Sending error (no echo)");
    state.setSearchError({ConnectionError::connectionFailureCom, VumoCommunicationError::busShorted});
    expectFor(8s, "Search stopped, since no module can answer on the bus  |  Bus Short Circuit Error");
    state.setSearchError({ConnectionError::connectionFailureCom, VumoCommunicationError::silent});
    expectFor(8s, "Search stopped, since no module can answer on the bus  |  Nothing answers on the serial line, as on "
                  "a shorted bus");
    // Where it went blind, and whether it stopped: a serial line found silent only after the last address.
    const ConnectionFailure silentLine{ConnectionError::connectionFailureCom, VumoCommunicationError::silent};
    state.setLastSearchFailure(silentLine, Address{0, 21});
    state.setSearchError(silentLine);
    expectFor(8s, "Search stopped, since no module can answer on the bus from 00:21 on  |  Nothing answers on the "
                  "serial line, as on a shorted bus");
    state.setLastSearchFailure(silentLine, Address{63, 40}, true);
    state.setSearchError(silentLine);
    expectFor(8s, "Search ended, but no module could answer on the bus from 63:40 on  |  Nothing answers on the "
                  "serial line, as on a shorted bus");
    state.setSearchError({ConnectionError::connectionFailureNet, VumoCommunicationError::networkError});
    expectFor(8s, "Failed to connect to central unit. Please verify the IP-address and that you are on the same "
                  "network.  |  Network error");
}

TEST_F(InfoBar, MessagesComeInTheirPriorityAndEachGetsItsWholeTime) {
    app.connect();
    state.setIdentifyingModule(app.search({foundModule({1, 2}, KnownDeviceType::qx3)}).front());
    state.setCentralUnitInfo(
        {.stringFields = {{CentralUnitField::ipAddress, "10.0.0.2"}},
         .boolFields = {{CentralUnitField::shortedToDC, true}, {CentralUnitField::shortedToGround, true}}});
    app.clock.advance(2s);
    const auto form = DffId::next();
    state.addDff(form, CurrentCentralUnit{});
    state.setFunctionTestError(FunctionTestError::onFire);
    state.setDffError(DffError::noDffDir, {});
    state.stampChangeIpAddressSuccess();
    state.setChangeIpAddressError(ChangeIpAddressError::write);
    state.setSearchError({ConnectionError::vumoServerError});
    state.setIsChangingIpAddress(true);
    state.setSearchingAt(ModuleIdentifier::at({61, 5}));
    state.setSearchingStatus(ProcessStatus::stopping);
    state.setSeqAddrStatus(ProcessStatus::ongoing);

    app.clock.advance(1min);
    EXPECT_EQ(bar.text(), "VUMO bus shorted to +24V DC") << "no module can take an address while the bus is shorted";
    state.updateCentralUnitInfo(
        {.boolFields = {{CentralUnitField::shortedToDC, false}, {CentralUnitField::shortedToGround, false}}});
    EXPECT_EQ(bar.text(), "Sequentially addressing:  Modules addressed: 0");
    const auto now = app.clock.now();
    state.addSeqAddrResult({0, 1, DeviceRecord{KnownDeviceType::qx2}, now, now, now});
    state.addSeqAddrResult({0, 2, std::unexpected(VumoCommunicationError::doubleAddressing), now, now, now});
    EXPECT_EQ(bar.text(), "Sequentially addressing:  Modules addressed: 1") << "one answers alone";
    state.addSeqAddrResult({0, 3, std::unexpected(VumoCommunicationError::networkError), now, now, now});
    EXPECT_EQ(bar.text(), "Sequentially addressing:  Modules addressed: 1  |  Not checked: 1")
        << "whether the third answers is not known";
    state.addSeqAddrResult({0, 4, DeviceRecord{KnownDeviceType::qx2}, now, now, now, VumoCommunicationError::silent});
    EXPECT_EQ(bar.text(), "Sequentially addressing:  Modules addressed: 1  |  Not checked: 1  |  Not confirmed: 1")
        << "the fourth answers, but was not told that it took the address";
    // Each count follows its rows as they are asked again, or confirmed again.
    state.updateSeqAddrResult(*state.getSeqAddrResultIdFromAddress({0, 1}),
                              std::unexpected(VumoCommunicationError::doubleAddressing));
    state.updateSeqAddrConfirmation(*state.getSeqAddrResultIdFromAddress({0, 4}), std::nullopt);
    EXPECT_EQ(bar.text(), "Sequentially addressing:  Modules addressed: 1  |  Not checked: 1");
    state.updateCentralUnitInfo(
        {.boolFields = {{CentralUnitField::shortedToDC, true}, {CentralUnitField::shortedToGround, true}}});
    state.setSeqAddrStatus(ProcessStatus::finished);
    EXPECT_EQ(bar.text(), "Searching:  At address: [61:05]  |  Modules found: 1");
    state.setSearchingStatus(ProcessStatus::finished);
    EXPECT_EQ(bar.text(), "Changing central unit IP-Address");
    state.setIsChangingIpAddress(false);
    expectFor(8s, "Internal connection error (server). Please report this issue to Dorvane AB");
    expectFor(5s, "Change IP-Address Error: Writing to central unit memory failed");
    expectFor(3s, "Successfully changed central unit IP-Address to 10.0.0.2");
    expectFor(5s, "Status / advanced settings error:  Unable to find DFF directory");
    expectFor(10s, "Failed function testing: Module in fire state.");
    EXPECT_EQ(bar.text(), "1 status / advanced settings window open  |  VUMO connection paused");
    state.removeDff(form);
    expectFor(3s, "Connected to VUMO bus");
    EXPECT_EQ(bar.text(), "VUMO bus shorted to +24V DC");
    state.setCentralUnitInfo({});
    EXPECT_EQ(bar.text(), "Running identification blink on module [01 : 02]");
}

TEST_F(InfoBar, AModuleThatHoldsOtherCommandsThanItWasSentIsNamedWithThemBeforeTheFailedTest) {
    state.setFunctionTestError(FunctionTestError::commandsNotKept);
    state.setCommandsNotKept({{.module = {61, 2}, .sent = 0x0008, .held = 0x0201}});
    expectFor(10s, "Module 61:02 holds commands that were not sent: force open on, close dampers off, bit 9 on");
    expectFor(10s, "Failed function testing: The module holds other commands than were sent.");

    // A reset of every detector names each module, those that hold the same together.
    std::vector<CommandsNotKept> walk;
    for (int station = 1; station <= 5; ++station) {
        walk.push_back({.module = {0, station}, .held = 0x0001});
    }
    walk.push_back({.module = {61, 4}, .sent = 0x0020});
    state.setCommandsNotKept(walk);
    expectFor(10s, "Modules hold commands that were not sent: force open on at 00:01, 00:02, 00:03 and 2 more; "
                   "relay off at 61:04");
}

TEST_F(InfoBar, ADetectorResetThatFailedNamesEachModuleWithTheErrorThatTheBusGaveThere) {
    using enum VumoCommunicationError;
    state.setDetectorsNotReset({{{0, 1}, silent}});
    expectFor(10s, "Smoke detector of module 00:01 not reset: Silent Error");
    EXPECT_EQ(bar.tone(), InfoBarModel::Error);

    // A shorted bus gives the same at every address of the walk.
    std::vector<DetectorNotReset> walk{{{0, 1}, invalidValue}, {{0, 2}, silent}};
    for (int station = 3; station <= 7; ++station) {
        walk.push_back({{0, station}, busShorted});
    }
    walk.push_back({{61, 4}, invalidValue});
    state.setDetectorsNotReset(walk);
    expectFor(10s, "Smoke detectors not reset: Invalid value at 00:01, 61:04; Silent Error at 00:02; "
                   "Bus Short Circuit Error at 00:03, 00:04, 00:05 and 2 more");
}

TEST_F(InfoBar, ARowsCommandThatMetAModuleOfAnotherTypeSaysThatNothingWasDone) {
    const std::pair<RowCommand, const char*> cases[]{
        {RowCommand::functionTest, "Not tested"},
        {RowCommand::detectorReset, "Smoke detector not reset"},
        {RowCommand::identify, "Not identified"},
        {RowCommand::stopIdentifying, "Identification blink not stopped"},
    };
    for (const auto& [command, notDone] : cases) {
        state.reportOtherTypeAnswering(
            {.command = command, .address = {0, 1}, .found = KnownDeviceType::n45, .shown = KnownDeviceType::qx2});
        expectFor(10s, QString(notDone) + ": the module at 00:01 is of type N45, not the QX2 that the row showed. "
                                          "The row is read again.");
        EXPECT_EQ(bar.tone(), InfoBarModel::Error);
    }
    // A row of no known type names none.
    state.reportOtherTypeAnswering(
        {.command = RowCommand::identify, .address = {61, 2}, .found = KnownDeviceType::t03});
    expectFor(10s, "Not identified: the module at 61:02 is of type T03. The row is read again.");
    // The damper function's modal says it itself.
    state.reportOtherTypeAnswering(
        {.command = RowCommand::damperFunction, .address = {0, 1}, .found = KnownDeviceType::n45});
    EXPECT_FALSE(bar.isShown());
}

TEST_F(InfoBar, AnErrorThatRecursGetsItsOwnTimeAndOffersItsRemedy) {
    const QString text = "Status / advanced settings error:  DFF file not included in VUMO Field Manager";
    state.setDffError(DffError::notSupported, {});
    expectFor(5s, text);
    state.setDffError(DffError::notSupported, {});
    app.clock.advance(4s);
    state.setDffError(DffError::notSupported, {});

    app.states.addDff.setOpenReason(OpenReason::manual);
    bar.act();
    EXPECT_EQ(app.states.addDff.openReason(), OpenReason::manual);
    app.states.addDff.setOpenReason(OpenReason::closed);
    bar.act();
    EXPECT_EQ(app.states.addDff.openReason(), OpenReason::error);
    expectFor(5s, text);
}

} // namespace
} // namespace vumo::field
