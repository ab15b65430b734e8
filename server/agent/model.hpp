#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "bus/address.hpp"
#include "bus/device.hpp"
#include "bus/error.hpp"
#include "server/agent/data_point.hpp"

namespace vumo::server {

using UtcTime = std::chrono::system_clock::time_point;
using ClientId = std::uint64_t;

struct NotSupported {};
struct Unread {};

/// A text (versions are texts too), a whole number or a time in seconds.
using DataValue = std::variant<std::string, std::uint64_t, double>;

struct Reading {
    bus::Result<DataValue> result;
    UtcTime time;
};

using AgentValue = std::variant<NotSupported, Unread, Reading>;

/// What is known about a module that answered.
struct ModuleDatapoints {
    bus::DeviceType device_type;

    /// Every data point after `DataPoint::DeviceType`.
    std::array<AgentValue, data_point_names.size() - 1> values;

    AgentValue& operator[](DataPoint kind) { return values.at(std::to_underlying(kind) - 1); }
    const AgentValue& operator[](DataPoint kind) const { return values.at(std::to_underlying(kind) - 1); }
};

/// The outcome of the last probe of an address.
struct ScanResult {
    bus::Result<ModuleDatapoints> data_points;
    UtcTime time;
};

struct ClientView {
    UtcTime connected_at;
    DataPoints active_data_points;
};

/// All that an agent knows.
struct AgentModel {
    std::map<bus::VumoAddr, ScanResult> modules;
    std::map<ClientId, ClientView> clients;
    UtcTime scan_start_time;
};

struct ModuleProbe {
    bus::VumoAddr address;
    bus::Result<bus::ModuleIdentity> outcome;

    /// The data point for whose sake the module was probed.
    DataPoint wanted = DataPoint::DeviceType;
};

/// A reading of `Plc`, `ModuleId`, `CentralId` or `Watchdog`.
struct DataPointUpdate {
    bus::VumoAddr address;
    DataPoint kind = DataPoint::Plc;
    bus::Result<DataValue> outcome;
};

/// A failed probe discards the address's readings, and so does the answer of another module than before.
void apply_task_result(AgentModel& model, const ModuleProbe& probe, UtcTime now);

/// The PLC text also yields the variant, the option and the PLC version.
void apply_task_result(AgentModel& model, const DataPointUpdate& update, UtcTime now);

/// What any client wants, each kind once, the earliest client's first.
DataPoints active_data_points(const AgentModel& model);

} // namespace vumo::server
