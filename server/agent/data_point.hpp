#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace vumo::server {

/// What the agent can find out about a module.
enum class DataPoint : std::uint8_t {
    DeviceType,
    FwVer,
    Variant,
    Option,
    PlcVer,
    SerialNr,
    Plc,
    ModuleId,
    CentralId,
    Watchdog,
};

using DataPoints = std::vector<DataPoint>;

/// As clients write them, in the order of `DataPoint`.
inline constexpr std::array<std::string_view, 10> data_point_names = {
    "deviceType", "fwVer", "variant", "option", "plcVer", "serialNr", "plc", "moduleId", "centralId", "watchdog"};

constexpr std::string_view name_of(DataPoint kind) {
    return data_point_names[std::to_underlying(kind)];
}

} // namespace vumo::server
