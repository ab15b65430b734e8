#pragma once

#include <map>

#include "fieldapp/app/vumo/records/ids.hpp"
#include "fieldapp/bus_client/io/async.hpp"

namespace vumo::field {

/// When each function test was really started, which may be long after it was asked for.
///
/// A module takes a moment to report that its test runs, and until then looks as if it had passed.
class FunctionTestStarts {
public:
    explicit FunctionTestStarts(SteadyClock::duration grace) : grace_(grace) {}

    void note(SearchResultId row) { times_[row] = SteadyClock::now(); }

    bool isTooEarlyToTell(SearchResultId row) const {
        const auto start = times_.find(row);
        return start != times_.end() && SteadyClock::now() - start->second < grace_;
    }

private:
    SteadyClock::duration grace_;
    std::map<SearchResultId, SteadyClock::time_point> times_;
};

} // namespace vumo::field
