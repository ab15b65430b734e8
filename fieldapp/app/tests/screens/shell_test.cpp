#include <QClipboard>
#include <QGuiApplication>
#include <fstream>

#include "fieldapp/app/os/log.hpp"
#include "fieldapp/app/os/utils.hpp"
#include "fieldapp/app/tests/support/fake_updater.hpp"
#include "fieldapp/app/tests/support/scripted_window.hpp"
#include "fieldapp/app/window/version.hpp"
#include "platform/settings/installation.hpp"
#include "platform/settings/registry.hpp"
#include "tests/support/private_home.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

const QString connectionNotice = "Connection to VUMO bus required";

/// Takes the place of the desktop's opener, and notes what it is given.
class Opener {
public:
    Opener() {
        std::ofstream(folder_ / "xdg-open") << "#!/bin/sh\necho \"$1\" >" << folder_ / "opened" << '\n';
        std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
    }

    bool opens(const std::string& wanted) const {
        return WindowDriver::eventually([&] {
            std::string opened;
            std::getline(std::ifstream(folder_ / "opened"), opened);
            return opened == wanted;
        });
    }

private:
    test::TempFolder folder_;
    test::ScopedVariable path_{"PATH", folder_.path()};
};

class Shell : public ScriptedWindow {
protected:
    bool sideBarReaches(int width) {
        return ui.eventually([&] { return ui.find("sideBar")->width() == width; });
    }

    /// The middle of an entry's icon, or of its label.
    QPoint entry(const QString& name, int x = 30) { return {x, ui.centerOf(ui.item("sideBar/" + name)).y()}; }
};

TEST_F(Shell, EveryScreenOpensAndThoseThatNeedTheBusAreCoveredWithoutIt) {
    const std::tuple<QString, Screen, bool> screens[]{
        {"search", Screen::search, true},      {"seqAddr", Screen::seqAddr, true},  {"info", Screen::info, false},
        {"settings", Screen::settings, false}, {"connect", Screen::connect, false},
    };
    for (const QSize size : {MainWindow::preferredSize, MainWindow::smallestSize}) {
        ui.resize(size);
        for (const auto& [name, screen, needsBus] : screens) {
            ui.click(entry(name));
            EXPECT_EQ(app.states.navigation.currentScreen(), screen);
            EXPECT_EQ(ui.find(connectionNotice) != nullptr, needsBus) << name.toStdString();
            ui.screenshot(QString("%1-%2").arg(name).arg(size.width()));
        }
    }
    ui.click(entry("search"));
    app.connect();
    EXPECT_TRUE(ui.lacks(connectionNotice));
}

TEST_F(Shell, SideBarGrowsUnderARestingPointerOnly) {
    const auto isExpanded = [&] {
        return ui.find("sideBar")->findChild<QObject*>("model")->property("isExpanded").toBool();
    };
    ui.hover(entry("info"));
    app.clock.advance(499ms);
    ui.hover(QPoint(600, 400));
    app.clock.advance(1s);
    EXPECT_FALSE(isExpanded());

    // A click on an icon starts the wait again.
    ui.hover(entry("info"));
    app.clock.advance(400ms);
    ui.click(entry("info"));
    app.clock.advance(499ms);
    EXPECT_FALSE(isExpanded());
    app.clock.advance(1ms);
    ASSERT_TRUE(sideBarReaches(289));
    ui.screenshot("side-bar");

    ui.click(entry("settings", 150));
    EXPECT_EQ(app.states.navigation.currentScreen(), Screen::settings);
    ASSERT_TRUE(sideBarReaches(58));

    // Below the last entry is outside.
    ui.hover(entry("connect"));
    app.clock.advance(500ms);
    EXPECT_TRUE(isExpanded());
    ui.hover(QPoint(30, 500));
    EXPECT_FALSE(isExpanded());
}

TEST_F(Shell, EntryOfAWorkbenchWindowIsInertWhileThatIsOpen) {
    app.connect();
    ui.click(entry("modbusHelper"));
    EXPECT_TRUE(app.state.modbusHelperOpen());
    EXPECT_FALSE(ui.item("sideBar/modbusHelper").isEnabled());
    ui.click(entry("smokeConfigurator"));
    EXPECT_TRUE(app.state.smokeConfiguratorOpen());
    EXPECT_EQ(app.states.navigation.currentScreen(), Screen::connect);
}

TEST_F(Shell, FeedbackCopiesAndMailsTheAddress) {
    const Opener opener;
    EXPECT_EQ(tooltipOf("feedback"), "Send feedback");
    ui.click("feedback");
    ui.click("Copy address");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "support@example.com");
    EXPECT_FALSE(ui.item("Address copied").isEnabled());
    ui.screenshot("feedback");
    ui.click(QPoint(900, 100));
    EXPECT_TRUE(ui.lacks("Send email"));

    QGuiApplication::clipboard()->setText("something else");
    ui.click("feedback");
    EXPECT_TRUE(ui.shows("Copy address"));
    ui.click("Send email");
    EXPECT_TRUE(opener.opens("mailto:support@example.com"));
    EXPECT_TRUE(ui.lacks("Send email"));
}

TEST_F(Shell, InfoBarSlidesInAndStopsASearch) {
    app.connect();
    app.controller.startSearch({0, 1}, {0, 9});
    ASSERT_TRUE(ui.eventually([&] { return ui.item("infoBar").height() == 20; }));
    ui.screenshot("info-bar");
    ui.click("infoBarAction");
    EXPECT_EQ(app.state.searchingStatus(), ProcessStatus::stopping);
}

TEST_F(Shell, SettingsActAtOnceLastAndReset) {
    const QString legacy = "switch/Enable legacy addresses 01:XX-60:XX";
    ui.click(entry("settings"));
    EXPECT_EQ(tooltipOf("Reset all"), "All settings are set to their default value");
    EXPECT_EQ(ui.find("Enable beta releases"), nullptr);
    EXPECT_EQ(ui.find(legacy), nullptr);

    ui.click("switch/Enable custom VUMO net ports");
    ui.click("switch/Automatically minimize search options");
    ui.click("expandAdvanced");
    ui.click(legacy);
    Preferences stored;
    const SettingsState nextRun(stored);
    EXPECT_TRUE(nextRun.vumoNetPortEnabled() && nextRun.autoMinimizeSearchBar() && nextRun.allGroupsEnabled());

    ui.click(entry("info"));
    ui.click(entry("settings"));
    EXPECT_FALSE(ui.item("openUploadCfg").isEnabled());
    EXPECT_TRUE(tooltipOf("openUploadCfg").startsWith("Used to reset VU:KORVEN"));
    ui.screenshot("settings-advanced");
    ui.click("Reset all");
    EXPECT_TRUE(app.states.settings.isDefault());

    app.connect();
    ui.click("openUploadCfg");
    EXPECT_TRUE(app.states.uploadCfg.isOpen());
    app.states.uploadCfg.close();
    ui.click("openAddDff");
    EXPECT_EQ(app.states.addDff.openReason(), OpenReason::manual);
}

TEST_F(Shell, BetaSwitchIsForThoseWhoAreAllowed) {
    ASSERT_TRUE(
        platform::RegistryKey(platform::RegistryRoot::User, platform::field_manager_key).write("BetaAllowed", "True"));
    ui.click(entry("settings"));
    ui.click("switch/Enable beta releases");
    EXPECT_TRUE(isBetaEnabled());
    EXPECT_TRUE(ui.item("switch/Enable beta releases").property("checked").toBool());
}

/// The window on an updater whose check waits until the test answers it.
class BetaReleases : public testing::Test, WithDisplay {
protected:
    FakeUpdater updater;
    /// Where the update's copy of the updater goes.
    test::TempFolder temporary;
    test::ScopedVariable temporaryVariable{"TMPDIR", temporary.path()};
    ScriptedApp app{updater.program()};
    WindowDriver ui{app.states};
};

TEST_F(BetaReleases, TheWindowGoesOnWhileTheSwitchChecksAndTheAnswerCountsOnAnyScreen) {
    const platform::RegistryKey key(platform::RegistryRoot::User, platform::field_manager_key);
    ASSERT_TRUE(key.write("BetaAllowed", "True") && key.write("BetaEnabled", "False"));
    updater.hold();
    app.states.navigation.navigateTo(Screen::settings);
    ui.click("switch/Enable beta releases");
    EXPECT_TRUE(ui.item("switch/Enable beta releases").property("checked").toBool());
    ui.click("switch/Automatically minimize search options");
    EXPECT_TRUE(app.states.settings.autoMinimizeSearchBar());
    ui.screenshot("settings-checking-for-update");

    app.states.navigation.navigateTo(Screen::info);
    EXPECT_TRUE(ui.lacks("switch/Enable beta releases"));
    EXPECT_TRUE(ui.window.isVisible());
    updater.answer("Update available");
    EXPECT_TRUE(ui.eventually([&] { return !ui.window.isVisible(); }));
    EXPECT_TRUE(ui.eventually([&] { return updater.updatedCopy().parent_path().parent_path() == temporary.path(); }));
}

TEST(UpdateDuringACommand, WaitsForItsEndAndSaysSo) {
    const WithDisplay display;
    const auto lastRequest = [](ScriptedApp& app) { return app.workers.requests.back().id; };
    struct Command {
        std::string name;
        std::function<void(ScriptedApp&, SearchResultId)> start;
        std::function<void(ScriptedApp&, SearchResultId, RequestId)> end;
    };
    const Command commands[]{
        {"watchdogs", [](auto& app, auto) { app.controller.setAllWatchdogs(30); },
         [](auto& app, auto, auto) { app.receive(SetWatchdogFinishedResponse{}); }},
        {"reset", [](auto& app, auto) { app.controller.resetAllDetectors(); },
         [](auto& app, auto, auto) { app.receive(FinishedResettingDetectorsResponse{}); }},
        {"addressing", [](auto& app, auto) { app.controller.startSeqAddr({0, 1}); },
         [](auto& app, auto, auto) { app.receive(SeqAddrFinishedResponse{}); }},
        {"function test", [](auto& app, auto id) { app.controller.runFunctionTest(id); },
         [](auto& app, auto id, auto request) {
             app.receive(FunctionTestStartResponse{request, id, FunctionTestError::timeout});
         }},
        {"write",
         [](auto& app, auto id) {
             app.controller.setDamperFunction(id, DamperFunction::Regulating, &app.controller,
                                              [](const BusResult<bool>&) {});
         },
         [](auto& app, auto, auto request) { app.receive(SetDamperFunctionResponse{request, true}); }},
        {"address change",
         [](auto& app, auto id) {
             app.controller.modifyResultAddress(id, std::nullopt, 2, &app.controller,
                                                [](const AddressChangeOutcome&) {});
         },
         [](auto& app, auto id, auto request) {
             app.receive(ModifyAddressResponse{request, ModuleIdentifier::at({0, 2}), id});
         }},
        {"upload", [](auto& app, auto) { app.controller.uploadCfg("project.cfg", CurrentCentralUnit{}); },
         [](auto& app, auto, auto) { app.receive(UploadCfgFinishedResponse{}); }},
        {"detector reset", [](auto& app, auto id) { app.controller.resetSmokeDetector(id); },
         [](auto& app, auto, auto request) { app.receive(ResetSmokeDetectorResponse{request}); }},
        {"stop reversed identifying", [](auto& app, auto id) { app.controller.stopReversedIdentifying(id); },
         [](auto& app, auto, auto request) { app.receive(StoppedReversedIdentifyingResponse{request}); }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        const FakeUpdater updater;
        const test::TempFolder temporary;
        const test::ScopedVariable temporaryVariable{"TMPDIR", temporary.path()};
        ScriptedApp app{updater.program()};
        WindowDriver ui{app.states};
        const platform::RegistryKey key(platform::RegistryRoot::User, platform::field_manager_key);
        ASSERT_TRUE(key.write("BetaAllowed", "True") && key.write("BetaEnabled", "False"));
        app.connect();
        const auto id = app.search({foundModule({0, 1}, KnownDeviceType::qx3)}).front();
        command.start(app, id);
        const auto request = lastRequest(app);
        updater.answer("Update available");
        ASSERT_TRUE(app.states.beta.setBetaEnabled(true));

        EXPECT_TRUE(ui.shows("An update will follow once the running command has ended"));
        if (command.name == "watchdogs") {
            ui.screenshot("update-waits-for-the-command");
        }
        EXPECT_TRUE(ui.window.isVisible());
        EXPECT_TRUE(updater.updatedCopy().empty());

        command.end(app, id, request);
        EXPECT_TRUE(ui.eventually([&] { return !ui.window.isVisible(); }));
        EXPECT_TRUE(ui.eventually([&] { return !updater.updatedCopy().empty(); }));
    }
}

TEST_F(Shell, InformationOpensLinksLogsAndLicenses) {
    const Opener opener;
    std::filesystem::create_directories(getLogDir());
    ui.click(entry("info"));
    ui.click("example.com/order");
    EXPECT_TRUE(opener.opens("https://www.example.com/order"));
    ui.click("Open logs folder");
    EXPECT_TRUE(opener.opens(getLogDir()));

    ui.resize(MainWindow::smallestSize);
    ui.click("License information");
    ui.click("fmt");
    EXPECT_TRUE(ui.item("licenseText").property("text").toString().contains("Victor Zverovich"));
    ui.screenshot("licenses");
    ui.click("back");
    EXPECT_TRUE(ui.shows("Open logs folder"));
}

TEST_F(Shell, ErrorDialogsStackAndKeepTheirButtonInSight) {
    emit app.controller.errorOccurred("First", "<b>broken</b>", "here");
    emit app.controller.errorOccurred("Second", "It broke", QString("at a frame\n").repeated(200));
    EXPECT_TRUE(ui.shows("Second"));
    ui.screenshot("error-dialog");
    ui.click("OK");
    EXPECT_TRUE(ui.shows("<b>broken</b>\n\nhere"));
    ui.click(entry("info"));
    EXPECT_TRUE(ui.lacks("errorDialog"));
    EXPECT_EQ(app.states.navigation.currentScreen(), Screen::connect);

    // No opener can be found.
    const test::ScopedVariable path("PATH", "/nonexistent");
    ui.click(entry("info"));
    ui.click("example.com");
    EXPECT_TRUE(ui.shows("An error occurred"));
    ui.press(Qt::Key_Return);
    EXPECT_TRUE(ui.lacks("errorDialog"));
}

TEST_F(Shell, TitleBarMaximisesRestoresAndCloses) {
    ui.doubleClick("titleArea");
    ASSERT_TRUE(ui.eventually([&] { return ui.window.width() > MainWindow::preferredSize.width(); }));
    ui.click("window/restore");
    ASSERT_TRUE(ui.eventually([&] { return ui.window.size() == MainWindow::preferredSize; }));
    ui.click("window/close");
    EXPECT_TRUE(ui.eventually([&] { return !ui.window.isVisible() && ui.window.rootObject() == nullptr; }));
}

TEST_F(Shell, AnHourWithoutInputGivesTheBusBack) {
    app.connect();
    app.clock.advance(59min);
    ui.press(Qt::Key_Shift);
    app.clock.advance(59min);
    EXPECT_EQ(app.state.connectionStatus(), VumoConnectionStatus::connected);
    app.clock.advance(1min);
    EXPECT_EQ(app.state.connectionStatus(), VumoConnectionStatus::disconnecting);
}

TEST(Changelog, PopsUpOnTheFirstStartOnly) {
    const WithDisplay display;
    {
        ScriptedApp app;
        app.states.navigation.navigateTo(Screen::settings);
        WindowDriver ui(app.states, WindowDriver::Changelog::shown);
        ui.resize(MainWindow::smallestSize);
        EXPECT_TRUE(ui.shows("LATEST UPDATES"));
        EXPECT_TRUE(ui.texts(&ui.item("changelog")).join("").contains(applicationVersion()));
        ui.screenshot("changelog");
        ui.click("Close");
        EXPECT_TRUE(ui.lacks("LATEST UPDATES"));
    }
    ScriptedApp app;
    const WindowDriver ui(app.states, WindowDriver::Changelog::shown);
    EXPECT_EQ(ui.find("LATEST UPDATES"), nullptr);
}

} // namespace
} // namespace vumo::field
