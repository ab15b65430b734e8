#pragma once

// What to probe and what to read next. With `refresh`, a search that finds nothing new gives what is oldest.

#include <optional>

#include "server/agent/model.hpp"

namespace vumo::server {

/// Stations 1 to 63 of the groups 0, 61, 62 and 63, in ascending order.
using ScanOrder = std::array<bus::VumoAddr, 252>;
const ScanOrder& scan_order();

struct DataPointOfModule {
    bus::VumoAddr address;
    DataPoint kind = DataPoint::DeviceType;

    bool operator==(const DataPointOfModule&) const = default;
};

/// The first address that has not been probed since the scan began.
std::optional<bus::VumoAddr> next_scan_address(const AgentModel& model, bool refresh);

/// The first unread data point that some client wants.
std::optional<DataPointOfModule> next_data_point(const AgentModel& model, bool refresh);

} // namespace vumo::server
