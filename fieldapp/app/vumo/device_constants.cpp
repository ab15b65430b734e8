#include "fieldapp/app/vumo/device_constants.hpp"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include <fmt/core.h>

namespace vumo::field {
namespace {

using enum KnownDeviceType;
using Types = std::initializer_list<KnownDeviceType>;

constexpr Types damperModuleTypes{qx1, qx2, qx3, lg2};
constexpr Types ioModuleTypes{n12, n27, n45, n48, n49, lg1, t03};
constexpr Types restartAfterAddressChangeTypes{n12, n27, n45, n48, n49, lg1, w30};
constexpr Types watchdogInSecondsTypes{qx1, qx2, qx3, lg2, vr2};
constexpr Types watchdogInQuarterSecondsTypes{t03, n12, n27, n45, n49, lg1};
constexpr int quartersPerSecond = 4;

bool isKnown(const OptionalDeviceType& type) {
    return type && type->known();
}

bool isOneOf(const OptionalDeviceType& type, Types types) {
    return isKnown(type) && std::ranges::count(types, *type->known()) > 0;
}

bool mayBeOneOf(const OptionalDeviceType& type, Types types) {
    return !isKnown(type) || isOneOf(type, types);
}

} // namespace

ModuleKind getModuleKind(const OptionalDeviceType& type) {
    if (!isKnown(type)) {
        return ModuleKind::Unknown;
    }
    if (isOneOf(type, damperModuleTypes)) {
        return ModuleKind::Damper;
    }
    return isOneOf(type, ioModuleTypes) ? ModuleKind::IO : ModuleKind::General;
}

bool isGroupCompatible(const OptionalDeviceType& type) {
    return isOneOf(type, {qx0, qx1, qx2, qx3, lg1, t03});
}

bool isStatusBitCompatible(const OptionalDeviceType& type) {
    return mayBeOneOf(type, {qx0, qx1, qx2, qx3, lg2});
}

bool isIdentifyCompatible(const OptionalDeviceType& type) {
    return mayBeOneOf(type, {qx0, qx1, qx2, qx3, lg2, t03});
}

bool isReversedIdentifyCompatible(const OptionalDeviceType& type) {
    return mayBeOneOf(type, {qx3});
}

bool isBitSetIdentifyCompatible(const OptionalDeviceType& type) {
    return isOneOf(type, {qx3, t03});
}

bool isDamperFunctionCompatible(const OptionalDeviceType& type) {
    return isOneOf(type, {qx3});
}

bool restartsAfterAddressChange(const OptionalDeviceType& type) {
    return isOneOf(type, restartAfterAddressChangeTypes);
}

bool moduleSupportsParamField(const OptionalDeviceType& type, ParameterField field) {
    switch (field) {
    case ParameterField::watchdog:
        return mayBeOneOf(type, {qx1, qx2, qx3, lg2, n12, n27, n45, n49, lg1, t03});
    case ParameterField::moduleId:
    case ParameterField::centralId:
        return mayBeOneOf(type, {qx2, qx3, lg1, n12, n27, n45, t03});
    case ParameterField::plc:
        return mayBeOneOf(type, {qx1, qx2, qx3, t03});
    case ParameterField::serialNumber:
        return mayBeOneOf(type, {qx3, t03});
    case ParameterField::fwVersion:
        return true;
    }
    return false;
}

std::vector<DamperFunction> supportedDamperFunctions(const OptionalDeviceType& type, std::optional<int> variant) {
    const auto qx3Variant = bus::qx3_variant_from_number(variant);
    std::vector<DamperFunction> functions;
    for (const auto function : bus::damper_functions) {
        if (isDamperFunctionCompatible(type) && qx3Variant && bus::supports(*qx3Variant, function)) {
            functions.push_back(function);
        }
    }
    return functions;
}

int watchdogToParameterValue(int seconds, const VumoDeviceType& type) {
    if (isOneOf(type, watchdogInSecondsTypes)) {
        return seconds;
    }
    if (isOneOf(type, watchdogInQuarterSecondsTypes)) {
        return seconds * quartersPerSecond;
    }
    throw std::invalid_argument("Device does not support watchdog");
}

BusResult<std::string> watchdogValueToSeconds(const BusResult<int>& value, const OptionalDeviceType& type) {
    if (!value) {
        return std::unexpected(value.error());
    }
    if (!type || isOneOf(type, watchdogInSecondsTypes)) {
        return std::to_string(*value);
    }
    if (isOneOf(type, watchdogInQuarterSecondsTypes)) {
        return fmt::format("{:g}", static_cast<double>(*value) / quartersPerSecond);
    }
    return std::unexpected(VumoCommunicationError::invalidValue);
}

} // namespace vumo::field
