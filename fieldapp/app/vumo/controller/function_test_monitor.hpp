#pragma once

#include <functional>
#include <set>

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
    /// Every reading of a module's flags, so that a fire during a test is seen even when it is gone by the test's end.
    void onStatusAnswer(SearchResultId id, const StatusBits& bits);
    void onPollAnswer(SearchResultId id, const StatusBits& bits);
    void fail(SearchResultId id, FunctionTestError error);

private:
    void armTimer();
    void tick();
    void giveUpUnreadableModules();
    bool isPastStart(SearchResultId id) const;

    VumoState& state_;
    Clock& clock_;
    RequestPoll requestPoll_;
    Clock::Timer timer_;
    /// Modules under test that have reported their fire state since the test began.
    std::set<SearchResultId> onFireDuringTest_;
};

} // namespace vumo::field
