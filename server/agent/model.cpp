#include "server/agent/model.hpp"

#include <algorithm>
#include <cctype>

#include "platform/log.hpp"
#include "server/agent/devices.hpp"

namespace vumo::server {
namespace {

constexpr platform::Logger logger{"vumo_server::vumo_agent::state"};

AgentValue number_read(std::optional<std::uint64_t> number, UtcTime now) {
    return number ? AgentValue{Reading{*number, now}} : NotSupported{};
}

AgentValue version_read(const std::optional<bus::Version>& version, UtcTime now) {
    return version ? AgentValue{Reading{bus::to_string(*version), now}} : NotSupported{};
}

bool holds(const AgentValue& value, const DataValue& expected) {
    const auto* reading = std::get_if<Reading>(&value);
    return reading && reading->result == expected;
}

ModuleDatapoints initial_data_points(const bus::DeviceType& type) {
    ModuleDatapoints record{.device_type = type};
    for (std::size_t index = 1; index < data_point_names.size(); ++index) {
        if (const auto kind = static_cast<DataPoint>(index); offers(type, kind)) {
            record[kind] = Unread{};
        }
    }
    return record;
}

/// A short answer has no serial number, so there the firmware version has to do.
bool is_same_module(const ModuleDatapoints& record, const bus::ModuleIdentity& identity) {
    if (record.device_type != bus::device_type_of(identity)) {
        return false;
    }
    if (const auto* full = std::get_if<bus::FullIdentity>(&identity)) {
        return holds(record[DataPoint::SerialNr], full->serial_number);
    }
    return holds(record[DataPoint::FwVer], bus::to_string(bus::firmware_version_of(identity)));
}

void take_identity(ModuleDatapoints& record, const bus::ModuleIdentity& identity, DataPoint wanted, UtcTime now) {
    record[DataPoint::FwVer] = version_read(bus::firmware_version_of(identity), now);
    if (const auto* full = std::get_if<bus::FullIdentity>(&identity)) {
        record[DataPoint::Variant] = number_read(full->variant, now);
        record[DataPoint::Option] = number_read(full->option, now);
        record[DataPoint::PlcVer] = version_read(full->plc_version, now);
        record[DataPoint::SerialNr] = number_read(full->serial_number, now);
    } else if (wanted != DataPoint::DeviceType && wanted != DataPoint::FwVer &&
               comes_from_probe(record.device_type, wanted)) {
        // The module answers in short form although its type should know better; asking again would never end.
        record[wanted] = NotSupported{};
    }
}

bus::Result<bus::DeviceModel> model_in(const bus::Result<DataValue>& plc_text, const bus::DeviceType& type) {
    if (!plc_text) {
        return bus::fail(plc_text.error());
    }
    const auto model = bus::parse_device_model(std::get<std::string>(*plc_text));
    if (!model || model->device_type != type) {
        return bus::fail(bus::ErrorKind::InvalidValue);
    }
    return *model;
}

void take_plc_text(ModuleDatapoints& record, const bus::Result<DataValue>& plc_text, UtcTime now) {
    const auto model = model_in(plc_text, record.device_type);
    if (!model) {
        for (const auto kind : {DataPoint::Variant, DataPoint::Option, DataPoint::PlcVer}) {
            record[kind] = Reading{bus::fail(model.error()), now};
        }
        return;
    }
    record[DataPoint::Variant] = number_read(model->variant, now);
    record[DataPoint::Option] = number_read(model->option, now);
    record[DataPoint::PlcVer] = version_read(model->version, now);
}

/// Such as "ModuleId(Ok)".
std::string debug_text(const DataPointUpdate& update) {
    std::string name{name_of(update.kind)};
    name.front() = static_cast<char>(std::toupper(name.front()));
    return fmt::format("{}({})", name, update.outcome ? "Ok" : bus::to_string(update.outcome.error()));
}

} // namespace

void apply_task_result(AgentModel& model, const ModuleProbe& probe, UtcTime now) {
    if (!probe.outcome) {
        model.modules[probe.address] = {bus::fail(probe.outcome.error()), now};
        return;
    }
    auto& [record, time] = model.modules[probe.address];
    if (!record || !is_same_module(*record, *probe.outcome)) {
        record = initial_data_points(bus::device_type_of(*probe.outcome));
    }
    take_identity(*record, *probe.outcome, probe.wanted, now);
    time = now;
}

void apply_task_result(AgentModel& model, const DataPointUpdate& update, UtcTime now) {
    const auto entry = model.modules.find(update.address);
    if (entry == model.modules.end() || !entry->second.data_points) {
        logger.error("Got {} data point state update for {} {}", debug_text(update),
                     entry == model.modules.end() ? "non-existant address" : "an address in error",
                     bus::format_vumo_addr(update.address));
        return;
    }
    auto& record = *entry->second.data_points;
    record[update.kind] = Reading{update.outcome, now};
    if (update.kind == DataPoint::Plc) {
        take_plc_text(record, update.outcome, now);
    }
}

DataPoints active_data_points(const AgentModel& model) {
    DataPoints kinds;
    for (const auto& [id, client] : model.clients) {
        for (const auto kind : client.active_data_points) {
            if (std::ranges::count(kinds, kind) == 0) {
                kinds.push_back(kind);
            }
        }
    }
    return kinds;
}

} // namespace vumo::server
