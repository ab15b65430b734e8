// The workbench's windows and its life, from the controller down to its command server.

#include <csignal>

#include <gmock/gmock.h>

#include "fieldapp/app/dff/dff_utils.hpp"
#include "fieldapp/app/tests/support/field_rig.hpp"
#include "fieldapp/app/window/stop_signals.hpp"
#include "platform/settings/installation.hpp"
#include "platform/settings/registry.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/must.hpp"

namespace vumo::field {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class WorkbenchWindows : public testing::Test, public FieldRig {
protected:
    WorkbenchWindows() {
        addEmptyForm("QX2");
        connectOverNet();
        search({0, 1}, {0, 9});
    }

    void awaitWindows(std::size_t count) {
        require([&] { return workbench.windows().size() == count; }, "the windows");
    }

    void openForm(int station) {
        const auto before = workbench.windows().size();
        controller.openSearchResultDff(row({0, station}));
        awaitWindows(before + 1);
    }

    /// Opens the Modbus helper. The link has by then taken in, and passed on, the answers to its earlier commands.
    void awaitLinksReports() {
        const auto before = workbench.windows().size();
        controller.openModbusHelper();
        awaitWindows(before + 1);
    }

    std::optional<DffError> errorOfForm(int station) {
        controller.openSearchResultDff(row({0, station}));
        require([&] { return !state.dffIsOpen(row({0, station})); }, "the refusal");
        return state.dffError();
    }

    test::CapturedLog log;
    test::TempFolder folder;
    std::filesystem::path script = folder.write("my script.cfg", "");
};

TEST_F(WorkbenchWindows, FormsTakeTheBusAndGiveItBackWithTheirModulesReadAgain) {
    addEmptyForm("VR2");
    openForm(1);
    controller.openCentralUnitDff();
    awaitWindows(2);
    EXPECT_THAT(workbench.windows(), ElementsAre(HasSubstr(R"("station":1)"), HasSubstr(R"("central")")));
    EXPECT_TRUE(test::eventually_in_qt([&] { return log.text().contains("DELETE"); }));

    building.clear_traffic();
    building.module("00:01").write_text(bus::MemType::Eeprom, 272, "Renamed");
    workbench.closeWindow(0);
    require([&] { return state.openDffsCount() == 1; }, "the first form to close");
    EXPECT_THAT(building.commands(), IsEmpty());

    controller.closeCentralUnitDff();
    awaitWindows(0);
    EXPECT_TRUE(
        test::eventually_in_qt([&] { return module({0, 1}).paramFields.at(ParameterField::moduleId) == "Renamed"; }));
    EXPECT_FALSE(state.isBlocked());
}

TEST_F(WorkbenchWindows, FiveFormsAreTheLimitAndAllCloseAtOnce) {
    for (int station = 1; station <= 5; ++station) {
        openForm(station);
    }
    awaitLinksReports();
    EXPECT_EQ(errorOfForm(9), DffError::tooManyDffsOpen);

    controller.closeDffs();
    settle();
    awaitWindows(1);
    EXPECT_FALSE(state.isClosingAllDffs());
}

TEST_F(WorkbenchWindows, ClosingAllWhileAFormIsStillOpeningBlocksNothing) {
    controller.openSearchResultDff(row({0, 1}));
    require([&] { return log.text().contains("DELETE"); }, "the hand-over");
    controller.closeDffs();
    settle();
    awaitWindows(0);
}

TEST_F(WorkbenchWindows, AMissingOrCorruptFormIsReportedAndTheBusComesBack) {
    EXPECT_EQ(errorOfForm(7), DffError::notSupported);
    EXPECT_EQ(state.dffErrorTarget()->variant, 2);

    test::must(addDffFile({"QX3"}, "not a form"));
    EXPECT_EQ(errorOfForm(7), DffError::failedToOpen);
    EXPECT_THAT(log.text(), HasSubstr("Dff parse error"));
    settle();
}

TEST_F(WorkbenchWindows, TheUploaderKeepsTheBusUntilItClosesEvenFromADisconnection) {
    for (const auto& refused : {folder / "absent.cfg", folder.write("a\"\nserver stop\n.cfg", "")}) {
        controller.uploadCfg(refused, CurrentCentralUnit{});
        settle();
    }
    controller.uploadCfg(script, Address{61, 2});
    awaitWindows(1);
    EXPECT_THAT(workbench.windows()[0], AllOf(HasSubstr(R"("mode":"cfg")"), HasSubstr(R"("group":61)")));

    controller.disconnect();
    controller.openModbusHelper();
    awaitWindows(2);
    EXPECT_TRUE(state.isUploadingCfg());
    workbench.closeWindow(0);
    EXPECT_TRUE(test::eventually_in_qt([&] { return state.connectionStatus() == VumoConnectionStatus::notConnected; }));
}

TEST_F(WorkbenchWindows, CommandsThatANewSearchDropsFromTheQueueStillEnd) {
    controller.uploadCfg(script, CurrentCentralUnit{});
    awaitWindows(1);
    controller.closeDffs();
    const auto outcome = answerOf<AddressChangeOutcome>([&](auto context, auto done) {
        controller.modifyResultAddress(row({0, 1}), 61, 40, context, done);
        controller.startSearch({0, 1}, {0, 1});
        workbench.closeWindow(0);
    });
    EXPECT_EQ(outcome.error, VumoCommunicationError::disconnected);
    EXPECT_FALSE(state.isClosingAllDffs());
}

TEST_F(WorkbenchWindows, AFailedReconnectionEndsTheConnectionWithItsReason) {
    controller.disconnect();
    require([&] { return !state.hasReadCentralUnitInfo(); }, "the disconnection");
    connectOverSerial();
    search({0, 1}, {0, 1});
    openForm(1);
    building.set_adapter_plugged(false);
    workbench.closeWindow(0);
    ASSERT_TRUE(test::eventually_in_qt([&] { return state.connectionError().has_value(); }));
    EXPECT_EQ(state.connectionError()->reason, ConnectionError::reconnectionFailureDff);
}

TEST_F(WorkbenchWindows, TheToolsAreReportedClosedAndGetTheBetaFlag) {
    controller.openModbusHelper();
    awaitWindows(1);
    test::must(
        platform::RegistryKey(platform::RegistryRoot::User, platform::field_manager_key).write("BetaAllowed", "True"));
    controller.openSmokeConfigurator();
    awaitWindows(2);
    EXPECT_THAT(workbench.windows(),
                ElementsAre(HasSubstr(R"("allowUnreleased":false)"), HasSubstr(R"("allowUnreleased":true)")));

    workbench.closeWindow(0);
    EXPECT_TRUE(test::eventually_in_qt([&] { return !state.modbusHelperOpen(); }));
    EXPECT_TRUE(state.smokeConfiguratorOpen());
    workbench.closeWindow(0);
    EXPECT_TRUE(test::eventually_in_qt([&] { return !state.smokeConfiguratorOpen(); }));
}

TEST_F(WorkbenchWindows, ACrashedWorkbenchIsStartedAgainAndTheBusFollows) {
    openForm(1);
    awaitLinksReports();
    workbench.crash();
    settle();

    workbench.crash();
    building.module("00:01").trip_detector();
    EXPECT_TRUE(test::eventually_in_qt(
        [&] { return readsTrue(module({0, 1}).statusBits, PrimaryStatusBit::sdSmokeDetected); }));
    EXPECT_THAT(errorDialogs, IsEmpty());
    EXPECT_THAT(log.text(), Not(HasSubstr(workbench.server().authToken)));
}

TEST_F(WorkbenchWindows, AWorkbenchThatIsGoneForGoodIsReportedOnceAndHangsNothing) {
    controller.uploadCfg(script, CurrentCentralUnit{});
    awaitWindows(1);
    workbench.crash(false);
    ASSERT_TRUE(test::eventually_in_qt([&] { return state.connectionError().has_value(); }));
    EXPECT_EQ(state.connectionError(),
              (ConnectionFailure{ConnectionError::reconnectionFailureCfg, VumoCommunicationError::vumoServerError}));

    controller.openModbusHelper();
    EXPECT_TRUE(test::eventually_in_qt([&] { return !state.modbusHelperOpen(); }));
    EXPECT_THAT(errorDialogs,
                ElementsAre("An error occurred (vumo-studio): Failed to get VUMO Studio CLI server socket address"));
}

TEST_F(WorkbenchWindows, AStopSignalEndsTheApplicationAsClosingItsWindowDoes) {
    openForm(1);
    controller.openModbusHelper();
    awaitWindows(2);
    {
        // Here the window's closing is the states' end.
        const StopSignals stopSignals([&] { states.reset(); });
        std::raise(SIGTERM);
        require([&] { return !states.has_value(); }, "the stop");
    }
    EXPECT_TRUE(test::eventually_in_qt([&] { return workbench.windows().empty() && workbench.hasQuit(); }));
}

TEST_F(WorkbenchWindows, TheEndClosesAllButTheSmokeConfiguratorAndStopsTheServer) {
    openForm(1);
    controller.openSmokeConfigurator();
    controller.openModbusHelper();
    awaitWindows(3);
    states.reset();

    awaitWindows(1);
    EXPECT_THAT(workbench.windows()[0], HasSubstr("smoke-configurator"));
    workbench.closeWindow(0);
    EXPECT_TRUE(test::eventually_in_qt([&] { return workbench.hasQuit(); }));
}

} // namespace
} // namespace vumo::field
