#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace vumo::server {

/// The agent's four kinds of work: finding and reading what is new, and keeping each of the two fresh.
enum class WorkStream : std::uint8_t { Scan, Rescan, Read, Refresh };

/// Shares the bus between the active streams, five turns for new work to one for repeated work, evenly spread.
class AgentScheduler {
public:
    /// A stream that is already active keeps its credit.
    void activate_stream(WorkStream stream);
    void remove_stream(WorkStream stream) { streams_.erase(stream); }

    /// The stream that has the greatest share of its credit left; nothing when none is active.
    std::optional<WorkStream> next_job();

private:
    struct Credit {
        unsigned remaining = 0;
        unsigned weight = 0;
    };

    std::map<WorkStream, Credit> streams_;
};

} // namespace vumo::server
