// The controller's and the state's own rules, with the test playing the workers.

#include <QEvent>

#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/scripted_app.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"
#include "fieldapp/app/window/idle_handler.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using enum KnownDeviceType;
using enum PrimaryStatusBit;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const BusResult<bool> unreadable = std::unexpected(VumoCommunicationError::silent);

class Controller : public testing::Test, public ScriptedApp {
protected:
    void pollAnswer(SearchResultId id, StatusBits bits) { receive(StatusBitUpdateResponse{id, std::move(bits), true}); }
    auto outcomeOf(SearchResultId id) const { return state.getFoundSearchResult(id)->functionTestStatus; }
};

TEST_F(Controller, OneBusWorkerStartsOnceTheWorkbenchHas) {
    controller.netConnect("10.0.0.1", 1024);
    controller.netConnect("10.0.0.2", 1024);
    EXPECT_EQ(state.connectionStatus(), VumoConnectionStatus::connecting);
    EXPECT_THAT(workers.busWorkers, IsEmpty());

    receiveFromLink(link::VumoServerAddressResponse{{"127.0.0.1:9", "token"}});
    ASSERT_THAT(workers.busWorkers, SizeIs(1));
    EXPECT_EQ(workers.busWorkers[0].connectionConfig, VumoConnectionConfig(NetworkConnectionConfig{"10.0.0.1", 1024}));
}

TEST_F(Controller, ABusWorkerGetsTheServerThatTheLinkFindsWhenAskedNotTheOneItReportedLast) {
    receiveFromLink(link::VumoServerAddressResponse{{"127.0.0.1:9", "dead"}});
    controller.netConnect("10.0.0.1", 1024);
    EXPECT_THAT(workers.busWorkers, IsEmpty());
    ASSERT_THAT(workers.linkRequests, SizeIs(1));
    EXPECT_TRUE(std::holds_alternative<link::CheckVumoServerRequest>(workers.linkRequests[0]));

    receiveFromLink(link::VumoServerAddressResponse{{"127.0.0.1:10", "restarted"}});
    ASSERT_THAT(workers.busWorkers, SizeIs(1));
    EXPECT_EQ(workers.busWorkers[0].server, (ServerInfo{"127.0.0.1:10", "restarted"}));
}

TEST_F(Controller, AWorkersErrorShowsTheDialogEndsPendingCommandsAndAllowsANewConnection) {
    connect();
    std::string dialog;
    QObject::connect(&controller, &VumoController::errorOccurred,
                     [&](const QString& title, const QString& error) { dialog = (title + error).toStdString(); });
    std::vector<BusResult<bool>> answers;
    const auto keep = [&](BusResult<bool> answer) { answers.push_back(answer); };
    controller.moduleExists({}, &controller, keep);
    controller.moduleExists({}, std::make_unique<QObject>().get(), keep);

    receive(VumoLoopError{{": boom", ""}});
    EXPECT_EQ(dialog, "An error occurred (vumo-loop): boom");
    ASSERT_THAT(answers, SizeIs(1));
    EXPECT_TRUE(failedWith(answers[0], VumoCommunicationError::disconnected));

    controller.setAllWatchdogs(30);
    controller.resetAllDetectors();
    controller.uploadCfg("a.cfg", CurrentCentralUnit{});
    controller.startSearch({0, 1}, {0, 2});
    connect();
    EXPECT_FALSE(state.isBlocked());
}

TEST_F(Controller, AnIdleHourDisconnects) {
    IdleHandler idle(controller, clock);
    connect();
    clock.advance(59min);
    QEvent move(QEvent::MouseMove);
    idle.eventFilter(nullptr, &move);
    clock.advance(59min);
    QEvent paint(QEvent::Paint);
    idle.eventFilter(nullptr, &paint);
    EXPECT_THAT(takeSent<DisconnectionRequest>(), IsEmpty());

    clock.advance(1min);
    EXPECT_THAT(takeSent<DisconnectionRequest>(), SizeIs(1));
}

TEST_F(Controller, RowsAreAnnouncedSinglyAndKeptInAddressOrder) {
    connect();
    std::vector<std::string> events;
    QObject::connect(&state, &VumoState::searchResultAdded,
                     [&](auto, int index) { events.push_back("added " + std::to_string(index)); });
    QObject::connect(&state, &VumoState::searchResultMoved, [&](auto, int from, int to) {
        events.push_back("moved " + std::to_string(from) + " " + std::to_string(to));
    });
    const auto rows = search({foundModule({61, 1}, qx2), foundModule({0, 5}, qx2), foundModule({0, 63}, n45)});
    receive(ModifyAddressResponse{.moduleIdentifier = ModuleIdentifier::at({62, 1}), .searchResultId = rows[0]});
    EXPECT_THAT(events, ElementsAre("added 0", "added 0", "added 1", "moved 0 2"));
    EXPECT_THAT(state.defaultSearchResultsOrder(), ElementsAre(rows[1], rows[2], rows[0]));
    EXPECT_THAT(takeSent<UpdateStatusBitUpdatingRequest>().at(0).modules, SizeIs(2));

    std::vector<SearchResultId> changed;
    QObject::connect(&state, &VumoState::searchResultChanged, [&](auto id) { changed.push_back(id); });
    QObject::connect(&state, &VumoState::globalChanged, &controller, [&] { changed.emplace_back(); });
    receive(StatusBitUpdateResponse{rows[2], {{fireState, true}}});
    EXPECT_THAT(changed, ElementsAre(rows[2]));
    QObject::disconnect(&state, nullptr, nullptr, nullptr);
}

TEST_F(Controller, AFlagHasItsColumnWhileAnyModuleReportsIt) {
    connect();
    controller.setStatusBitMode(StatusBitMode::automatic);
    const auto rows = search({foundModule({0, 1}, qx2, {{standBy, true}}), foundModule({0, 2}, qx2)});
    EXPECT_EQ(state.getStatusBitChangeTime(standBy), std::nullopt);

    receive(StatusBitUpdateResponse{rows[1], {{fireState, true}, {standBy, false}}});
    EXPECT_THAT(state.statusBits(), ElementsAre(standBy, fireState));
    EXPECT_EQ(state.getStatusBitChangeTime(fireState), clock.now());
    receive(StatusBitUpdateResponse{rows[1], {{fireState, unreadable}}});
    EXPECT_THAT(state.statusBits(), ElementsAre(standBy, fireState));
    receive(StatusBitUpdateResponse{rows[1], {{fireState, false}}});
    EXPECT_THAT(state.statusBits(), ElementsAre(standBy));
}

TEST_F(Controller, ADetectorResetThatFailedIsKeptForTheScreensWhetherOfOneModuleOrOfTheBus) {
    connect();
    const auto rows = search({foundModule({0, 1}, qx2), foundModule({0, 3}, qx3), foundModule({61, 9}, n45)});
    controller.resetSmokeDetector(rows[0]);
    const auto request = workers.requests.back().id;
    EXPECT_EQ(state.commandsAwaitingAnswer(), 1);
    receive(ResetSmokeDetectorResponse{request, DetectorNotReset{{0, 1}, VumoCommunicationError::silent}});
    EXPECT_EQ(state.commandsAwaitingAnswer(), 0);
    EXPECT_THAT(state.detectorsNotReset().value(),
                ElementsAre(DetectorNotReset{{0, 1}, VumoCommunicationError::silent}));

    // A reset of another module adds its failure to the first, and one that succeeds takes its module out.
    const auto reset = [&](SearchResultId row, Address module, std::optional<DetectorNotReset> notReset) {
        controller.resetSmokeDetector(row);
        receive(ResetSmokeDetectorResponse{workers.requests.back().id, notReset, module});
    };
    reset(rows[1], {0, 3}, DetectorNotReset{{0, 3}, VumoCommunicationError::invalidValue});
    EXPECT_THAT(state.detectorsNotReset().value(),
                ElementsAre(DetectorNotReset{{0, 1}, VumoCommunicationError::silent},
                            DetectorNotReset{{0, 3}, VumoCommunicationError::invalidValue}));
    const auto lastFailure = state.detectorsNotResetTime();
    clock.advance(1s);
    reset(rows[0], {0, 1}, std::nullopt);
    EXPECT_THAT(state.detectorsNotReset().value(),
                ElementsAre(DetectorNotReset{{0, 3}, VumoCommunicationError::invalidValue}));
    EXPECT_EQ(state.detectorsNotResetTime(), lastFailure) << "a success is no new notice";

    // Silence where the search found a detector is a failure, and the bus worker is told where those are.
    controller.resetAllDetectors();
    EXPECT_THAT(takeSent<ResetAllDetectorsRequest>().at(0).foundDetectors, ElementsAre(Address{0, 1}, Address{0, 3}));
    const auto before = state.detectorsNotResetTime();
    clock.advance(1s);
    receive(FinishedResettingDetectorsResponse{});
    EXPECT_FALSE(state.isResettingDetectors());
    EXPECT_FALSE(state.detectorsNotReset()) << "the walk reset every detector";
    EXPECT_EQ(state.detectorsNotResetTime(), before) << "and has nothing new to tell";

    controller.resetAllDetectors();
    const std::vector<DetectorNotReset> shorted{{{0, 1}, VumoCommunicationError::busShorted},
                                                {{0, 2}, VumoCommunicationError::busShorted}};
    receive(FinishedResettingDetectorsResponse{shorted});
    EXPECT_EQ(state.detectorsNotReset(), shorted);
    EXPECT_NE(state.detectorsNotResetTime(), before);
}

TEST_F(Controller, OnlyATimelyPollAnswerEndsAFunctionTest) {
    connect();
    const auto row = search({foundModule({0, 1}, qx2)})[0];
    controller.runFunctionTest(row);
    clock.advance(500ms);
    pollAnswer(row, {{functionTest, false}});
    clock.advance(300s);
    receive(StatusBitUpdateResponse{row, {{functionTest, false}}});
    pollAnswer(row, {{functionTest, true}});
    EXPECT_EQ(outcomeOf(row), FunctionTestStatus::isRunning);
    EXPECT_THAT(takeSent<FunctionTestStatusRequest>(), SizeIs(1)) << "one pass at a time";

    pollAnswer(row, {{functionTest, false}, {damper2Error, true}});
    EXPECT_EQ(outcomeOf(row), FunctionTestStatus::wasUnsuccessful);
    EXPECT_EQ(state.functionTestError(), FunctionTestError::timeout);
}

TEST_F(Controller, ATestIsPolledAfterASearchDroppedAPassAndGivenUpWhenUnreadable) {
    connect();
    controller.runFunctionTest(search({foundModule({0, 1}, qx2)})[0]);
    clock.advance(10s);
    const auto row = search({foundModule({0, 1}, qx2)})[0];
    controller.runFunctionTest(row);
    clock.advance(10s);
    EXPECT_THAT(takeSent<FunctionTestStatusRequest>(), SizeIs(2));

    pollAnswer(row, {{functionTest, unreadable}});
    clock.advance(210s);
    EXPECT_EQ(outcomeOf(row), FunctionTestStatus::isRunning);
    clock.advance(10s);
    EXPECT_EQ(outcomeOf(row), FunctionTestStatus::wasUnsuccessful);
    EXPECT_THAT(state.functionTestingModules(), IsEmpty());
}

TEST_F(Controller, AModuleInTheRowsPlaceShowsNothingThatItsCommandsFoundOfTheOneBefore) {
    connect();
    const auto row = search({foundModule({0, 1}, qx2)})[0];
    const auto answersThere = [&](const VumoDeviceType& type) {
        receive(EnquiryResponse{ExtendedTypeEnquiryParts{.deviceType = type, .version = Version{3, 86, 0}}, row});
    };
    const auto passTest = [&] {
        controller.runFunctionTest(row);
        clock.advance(2s);
        pollAnswer(row, {{functionTest, false}});
        ASSERT_EQ(outcomeOf(row), FunctionTestStatus::wasSuccessful);
    };
    passTest();
    controller.resetSmokeDetector(row);
    receive(
        ResetSmokeDetectorResponse{workers.requests.back().id, DetectorNotReset{{0, 1}, unreadable.error()}, {0, 1}});
    receive(CommandsNotKeptResponse{.found = {{.module = {0, 1}, .sent = 0x0000, .held = 0x0001}}});
    receive(ModifyAddressResponse{.moduleIdentifier = state.getFoundSearchResult(row)->moduleIdentifier,
                                  .searchResultId = row,
                                  .meantWords = {{1, 0x0101}},
                                  .startedAt = {0, 1}});
    ASSERT_FALSE(state.meantWordsAt({0, 1}).empty());

    // The same module answers: all stays.
    answersThere(qx2);
    EXPECT_EQ(outcomeOf(row), FunctionTestStatus::wasSuccessful);
    EXPECT_TRUE(state.detectorsNotReset());

    answersThere(qx1);
    EXPECT_EQ(outcomeOf(row), std::nullopt) << "the test passed on the module before";
    EXPECT_FALSE(state.detectorsNotReset());
    EXPECT_FALSE(state.commandsNotKept());
    EXPECT_TRUE(state.meantWordsAt({0, 1}).empty());

    // Nor does a test that ran on the module before end on the new one.
    controller.runFunctionTest(row);
    answersThere(qx2);
    EXPECT_THAT(state.functionTestingModules(), IsEmpty());
    clock.advance(10s);
    pollAnswer(row, {{functionTest, false}});
    EXPECT_EQ(outcomeOf(row), std::nullopt);

    // A blink by the row's type is not told to a module of another type.
    controller.identify(row);
    answersThere(qx2);
    EXPECT_THAT(takeSent<StopIdentifyingRequest>(), IsEmpty());
    answersThere(qx3);
    EXPECT_THAT(takeSent<StopIdentifyingRequest>(), SizeIs(1));
}

TEST_F(Controller, TheWatchdogsAreReadAgainWhenTheCentralUnitHasSentThem) {
    connect();
    Vr2Config config{.type = Vr2ConfigType::smokeConfig, .checksum = 1};
    receive(CentralUnitInfoResponse{{.vr2Config = config}});
    const auto readsAfter = [&](std::uint32_t checksum, bool sending) {
        config.checksum = checksum;
        config.sendingWatchdog = sending;
        receive(Vr2ConfigUpdateResponse{config});
        return takeSent<ReadParamFieldRequest>().size();
    };
    EXPECT_EQ(readsAfter(1, false), 0);
    EXPECT_EQ(readsAfter(2, false), 1);
    EXPECT_EQ(readsAfter(3, true), 0);
    EXPECT_EQ(readsAfter(3, false), 1);

    // Heads that could not be read, in the poll and in a refresh, keep the last configuration to compare with, marked
    // with when it was read.
    clock.advance(1h);
    EXPECT_EQ(readsAfter(4, true), 0);
    const auto readTime = clock.now();
    clock.advance(5s);
    receive(Vr2ConfigUpdateResponse{});
    receive(CentralUnitInfoResponse{{.isNet = true}});
    const auto& info = state.centralUnitInfo();
    EXPECT_EQ(info->vr2Config, config);
    EXPECT_EQ(info->keptVr2ConfigReadTime, readTime);
    EXPECT_EQ(readsAfter(4, false), 1);
    EXPECT_EQ(info->keptVr2ConfigReadTime, std::nullopt);
    // Read again as it was, it is no longer kept either.
    receive(Vr2ConfigUpdateResponse{});
    EXPECT_TRUE(info->keptVr2ConfigReadTime);
    EXPECT_EQ(readsAfter(4, false), 0);
    EXPECT_EQ(info->keptVr2ConfigReadTime, std::nullopt);
}

TEST_F(Controller, AStationThatTheScanFoundIsTriedFirstNextTime) {
    connect();
    receive(CentralUnitInfoResponse{.isScanning = true});
    receive(CentralUnitInfoResponse{{.moduleIdentifier = ModuleIdentifier::at({0, 17})}});
    receive(DisconnectedResponse{});
    connect();
    EXPECT_EQ(workers.busWorkers.back().centralVumoAddrScanOrder.front(), 17);
}

TEST(SystemClock, ATimerIsCancelledByDroppingItEvenFromItsOwnAction) {
    const TestApplication application;
    SystemClock clock;
    std::string fired;
    (void)clock.after(0ms, [&] { fired += "dropped"; });
    Clock::Timer timer = clock.after(1ms, [&] {
        timer = clock.after(1ms, [&] { fired += " second"; });
        fired += "first";
    });
    EXPECT_TRUE(test::eventually_in_qt([&] { return fired.ends_with("second"); }));
    EXPECT_EQ(fired, "first second");
}

} // namespace
} // namespace vumo::field
