#include "server/agent/tasks.hpp"

#include "bus/codec/param_text.hpp"
#include "server/agent/devices.hpp"
#include "server/agent/searches.hpp"

namespace vumo::server {
namespace {

using bus::MemType;

constexpr bus::ParamRange plc_params{256, 272};
constexpr bus::ParamRange module_id_params{272, 288};
constexpr bus::ParamRange central_id_params{288, 304};

/// Its high byte counts the steps of the watchdog time.
constexpr bus::ParamNumber watchdog_param = 3;

Async<TaskResult> exhausted(WorkStream stream) {
    co_return StreamExhausted{stream};
}

Async<TaskResult> probe(VumoHandle handle, bus::VumoAddr address, DataPoint wanted) {
    co_return ModuleProbe{address, co_await handle.extended_enquiry_request(address), wanted};
}

Async<TaskResult> read_text(VumoHandle handle, bus::VumoAddr address, DataPoint kind, bus::ParamRange params) {
    const auto words =
        co_await handle.read_param_range_request(address, MemType::Eeprom, params, /*stop_condition=*/true);
    if (!words) {
        co_return DataPointUpdate{address, kind, bus::fail(words.error())};
    }
    co_return DataPointUpdate{address, kind, bus::decode_param_words_string(*words)};
}

Async<TaskResult> read_watchdog(VumoHandle handle, bus::VumoAddr address, double seconds_per_step) {
    const auto word = co_await handle.read_param_request(address, MemType::Eeprom, watchdog_param);
    if (!word) {
        co_return DataPointUpdate{address, DataPoint::Watchdog, bus::fail(word.error())};
    }
    co_return DataPointUpdate{address, DataPoint::Watchdog, seconds_per_step * (*word >> 8)};
}

Async<TaskResult> read_data_point(VumoHandle handle, DataPointOfModule point, const bus::DeviceType& type) {
    const auto [address, kind] = point;
    if (comes_from_probe(type, kind)) {
        return probe(std::move(handle), address, kind);
    }
    switch (kind) {
    case DataPoint::Watchdog:
        return read_watchdog(std::move(handle), address, watchdog_time_unit(type).value());
    case DataPoint::ModuleId:
        return read_text(std::move(handle), address, kind, module_id_params);
    case DataPoint::CentralId:
        return read_text(std::move(handle), address, kind, central_id_params);
    default:
        return read_text(std::move(handle), address, DataPoint::Plc, plc_params);
    }
}

} // namespace

std::optional<bus::ErrorKind> failure_of(const TaskResult& result) {
    if (const auto* probed = std::get_if<ModuleProbe>(&result); probed && !probed->outcome) {
        return probed->outcome.error();
    }
    if (const auto* update = std::get_if<DataPointUpdate>(&result); update && !update->outcome) {
        return update->outcome.error();
    }
    return std::nullopt;
}

Async<TaskResult> make_task(WorkStream stream, const AgentModel& model, VumoHandle handle) {
    if (stream == WorkStream::Scan || stream == WorkStream::Rescan) {
        const auto address = next_scan_address(model, stream == WorkStream::Rescan);
        return address ? probe(std::move(handle), *address, DataPoint::DeviceType) : exhausted(stream);
    }
    const auto point = next_data_point(model, stream == WorkStream::Refresh);
    if (!point) {
        return exhausted(stream);
    }
    return read_data_point(std::move(handle), *point, model.modules.at(point->address).data_points.value().device_type);
}

} // namespace vumo::server
