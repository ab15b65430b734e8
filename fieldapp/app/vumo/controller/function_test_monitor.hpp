#pragma once

#include <functional>

#include "fieldapp/app/state_management/vumo_state.hpp"
#include "fieldapp/app/vumo/messages/requests.hpp"

namespace vumo::field {

/// Follows the dampers' function tests to their ends. While any runs, the modules under test are polled every ten
/// seconds, one pass at a time.
class FunctionTestMonitor {
public:
    using RequestPoll = std::function<void(FunctionTestStatusRequest)>;

    FunctionTestMonitor(VumoState& state, Clock& clock, RequestPoll requestPoll);

    void start(SearchResultId id);
    void onPollAnswer(SearchResultId id, const StatusBits& bits);
    void fail(SearchResultId id, FunctionTestError error);

private:
    void armTimer();
    void tick();
    void giveUpUnreadableModules();

    VumoState& state_;
    Clock& clock_;
    RequestPoll requestPoll_;
    Clock::Timer timer_;
};

} // namespace vumo::field
