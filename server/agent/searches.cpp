#include "server/agent/searches.hpp"

namespace vumo::server {
namespace {

constexpr ScanOrder make_scan_order() {
    constexpr std::array<std::uint8_t, 4> groups = {0, 61, 62, 63};
    ScanOrder order;
    auto* next = order.begin();
    for (const auto group : groups) {
        for (std::uint8_t station = 1; station < bus::address_segment_limit; ++station) {
            *next++ = {group, station};
        }
    }
    return order;
}

/// Of candidates with equal times it keeps the first.
template <typename Candidate>
struct Oldest {
    std::optional<Candidate> candidate;
    UtcTime time = UtcTime::max();

    void consider(const Candidate& other, UtcTime other_time) {
        if (other_time < time) {
            candidate = other;
            time = other_time;
        }
    }
};

} // namespace

const ScanOrder& scan_order() {
    static constexpr auto order = make_scan_order();
    return order;
}

std::optional<bus::VumoAddr> next_scan_address(const AgentModel& model, bool refresh) {
    Oldest<bus::VumoAddr> oldest;
    for (const auto address : scan_order()) {
        const auto entry = model.modules.find(address);
        if (entry == model.modules.end() || entry->second.time < model.scan_start_time) {
            return address;
        }
        oldest.consider(address, entry->second.time);
    }
    return refresh ? oldest.candidate : std::nullopt;
}

std::optional<DataPointOfModule> next_data_point(const AgentModel& model, bool refresh) {
    const auto kinds = active_data_points(model);
    Oldest<DataPointOfModule> oldest;
    for (const auto& [address, entry] : model.modules) {
        if (!entry.data_points) {
            continue;
        }
        for (const auto kind : kinds) {
            if (kind == DataPoint::DeviceType) {
                oldest.consider({address, kind}, entry.time);
            } else if (const auto& value = (*entry.data_points)[kind]; std::holds_alternative<Unread>(value)) {
                return DataPointOfModule{address, kind};
            } else if (const auto* reading = std::get_if<Reading>(&value)) {
                oldest.consider({address, kind}, reading->time);
            }
        }
    }
    return refresh ? oldest.candidate : std::nullopt;
}

} // namespace vumo::server
