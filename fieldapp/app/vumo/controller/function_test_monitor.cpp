#include "fieldapp/app/vumo/controller/function_test_monitor.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

/// A module takes a moment to report that its test runs.
constexpr auto startGrace = 1s;
constexpr auto pollPeriod = 10s;
/// A test whose module cannot be read is given up so long after its start.
constexpr auto timeLimit = 220s;

} // namespace

FunctionTestMonitor::FunctionTestMonitor(VumoState& state, Clock& clock, RequestPoll requestPoll)
    : state_(state), clock_(clock), requestPoll_(std::move(requestPoll)) {}

void FunctionTestMonitor::start(SearchResultId id) {
    onFireDuringTest_.erase(id);
    state_.updateIsFunctionTesting(id, FunctionTestStatus::isRunning);
    if (!timer_) {
        armTimer();
    }
}

bool FunctionTestMonitor::isPastStart(SearchResultId id) const {
    return state_.functionTestingModules().contains(id) &&
           state_.getFoundSearchResult(id)->functionTestChangeTime <= clock_.now() - startGrace;
}

void FunctionTestMonitor::onStatusAnswer(SearchResultId id, const StatusBits& bits) {
    if (isPastStart(id) && readsTrue(bits, PrimaryStatusBit::fireState)) {
        onFireDuringTest_.insert(id);
    }
}

void FunctionTestMonitor::onPollAnswer(SearchResultId id, const StatusBits& bits) {
    if (!isPastStart(id)) {
        return;
    }
    const auto testing = bits.find(PrimaryStatusBit::functionTest);
    const bool hasEnded = testing != bits.end() && testing->second == false;
    if (!hasEnded) {
        return;
    }
    // Fire ends a test before its strokes are done and reports no damper fault, so a module that was in its fire state
    // since the test began has not passed, even where the fire was reset before the test's end was read.
    if (onFireDuringTest_.erase(id) > 0 || readsTrue(bits, PrimaryStatusBit::fireState)) {
        fail(id, FunctionTestError::onFire);
    } else if (readsTrue(bits, PrimaryStatusBit::damper1Error) || readsTrue(bits, PrimaryStatusBit::damper2Error)) {
        fail(id, FunctionTestError::timeout);
    } else {
        state_.updateIsFunctionTesting(id, FunctionTestStatus::wasSuccessful);
    }
}

void FunctionTestMonitor::fail(SearchResultId id, FunctionTestError error) {
    state_.updateIsFunctionTesting(id, FunctionTestStatus::wasUnsuccessful);
    state_.setFunctionTestError(error);
}

void FunctionTestMonitor::armTimer() {
    timer_ = clock_.after(pollPeriod, [this] { tick(); });
}

void FunctionTestMonitor::tick() {
    giveUpUnreadableModules();
    if (state_.functionTestingModules().empty()) {
        timer_.reset();
        return;
    }
    armTimer();
    if (state_.functionTestStatusRequested()) {
        return;
    }
    FunctionTestStatusRequest poll;
    for (const auto id : state_.defaultSearchResultsOrder()) {
        if (state_.functionTestingModules().contains(id)) {
            poll.modules.push_back({state_.getFoundSearchResult(id)->moduleIdentifier, id});
        }
    }
    requestPoll_(std::move(poll));
    state_.setFunctionTestStatusRequested(true);
}

void FunctionTestMonitor::giveUpUnreadableModules() {
    const auto underTest = state_.functionTestingModules();
    for (const auto id : underTest) {
        const auto& module = *state_.getFoundSearchResult(id);
        const auto testing = module.statusBits.find(PrimaryStatusBit::functionTest);
        const bool isUnreadable = testing != module.statusBits.end() && !testing->second.has_value();
        if (isUnreadable && module.functionTestChangeTime < clock_.now() - timeLimit) {
            fail(id, FunctionTestError::timeout);
        }
    }
}

} // namespace vumo::field
