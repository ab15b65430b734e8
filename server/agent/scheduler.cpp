#include "server/agent/scheduler.hpp"

#include <algorithm>
#include <utility>

namespace vumo::server {
namespace {

constexpr unsigned weight_of(WorkStream stream) {
    return stream == WorkStream::Scan || stream == WorkStream::Read ? 5 : 1;
}

} // namespace

void AgentScheduler::activate_stream(WorkStream stream) {
    streams_.try_emplace(stream, weight_of(stream), weight_of(stream));
}

std::optional<WorkStream> AgentScheduler::next_job() {
    if (streams_.empty()) {
        return std::nullopt;
    }
    if (std::ranges::all_of(streams_, [](const auto& entry) { return entry.second.remaining == 0; })) {
        for (auto& [stream, credit] : streams_) {
            credit.remaining = credit.weight;
        }
    }
    // Cross-multiplied, so that the fractions compare exactly; of equal shares the heavier stream is the greater.
    const auto has_smaller_share = [](const Credit& left, const Credit& right) {
        return std::pair{left.remaining * right.weight, left.weight} <
               std::pair{right.remaining * left.weight, right.weight};
    };
    auto& [stream, credit] =
        *std::ranges::max_element(streams_, has_smaller_share, &decltype(streams_)::value_type::second);
    --credit.remaining;
    return stream;
}

} // namespace vumo::server
