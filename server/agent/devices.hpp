#pragma once

// Which data points each type of module has, and where they come from.

#include <optional>

#include "bus/device.hpp"
#include "server/agent/data_point.hpp"

namespace vumo::server {

/// Whether the data point is worth asking a module of this type for.
bool offers(const bus::DeviceType& type, DataPoint kind);

/// Whether the data point comes with the extended enquiry, and not from the module's EEPROM.
bool comes_from_probe(const bus::DeviceType& type, DataPoint kind);

/// Seconds for each step of the stored watchdog time; nothing for a type without a watchdog.
std::optional<double> watchdog_time_unit(const bus::DeviceType& type);

} // namespace vumo::server
