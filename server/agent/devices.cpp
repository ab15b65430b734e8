#include "server/agent/devices.hpp"

#include <algorithm>
#include <initializer_list>

namespace vumo::server {
namespace {

using enum bus::DeviceType::Code;

bool is_one_of(const bus::DeviceType& type, std::initializer_list<bus::DeviceType::Code> codes) {
    return std::ranges::count(codes, type.code()) > 0;
}

} // namespace

bool offers(const bus::DeviceType& type, DataPoint kind) {
    switch (kind) {
    case DataPoint::Variant:
        return is_one_of(type, {QX2, QX3});
    case DataPoint::Option:
        return is_one_of(type, {QX0, QX1, QX2, LG1});
    case DataPoint::PlcVer:
    case DataPoint::Plc:
        return !is_one_of(type, {QX3, Other});
    case DataPoint::SerialNr:
        return is_one_of(type, {QX3, T03});
    case DataPoint::ModuleId:
    case DataPoint::CentralId:
        return is_one_of(type, {QX2, QX3, T03, N12, N27, N45, LG1});
    case DataPoint::Watchdog:
        return watchdog_time_unit(type).has_value();
    case DataPoint::DeviceType:
    case DataPoint::FwVer:
        break;
    }
    return true;
}

bool comes_from_probe(const bus::DeviceType& type, DataPoint kind) {
    if (kind == DataPoint::Variant || kind == DataPoint::Option || kind == DataPoint::PlcVer) {
        return is_one_of(type, {QX3, T03});
    }
    return kind == DataPoint::DeviceType || kind == DataPoint::FwVer || kind == DataPoint::SerialNr;
}

std::optional<double> watchdog_time_unit(const bus::DeviceType& type) {
    if (is_one_of(type, {QX1, QX2, QX3, LG2})) {
        return 1.0;
    }
    if (is_one_of(type, {T03, N12, N27, N45, N49, LG1})) {
        return 0.25;
    }
    return std::nullopt;
}

} // namespace vumo::server
