#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fieldapp/app/vumo/records/columns.hpp"
#include "fieldapp/bus_client/types/communication_error.hpp"
#include "fieldapp/bus_client/types/device_type.hpp"

/// Which module types can do what. A type that is not known counts as capable of reads, which merely fail when they
/// are not supported, and as not capable of writes.
namespace vumo::field {

using OptionalDeviceType = std::optional<VumoDeviceType>;

/// A module's role in the installation.
enum class ModuleKind { Damper, IO, General, Unknown };

ModuleKind getModuleKind(const OptionalDeviceType& type);

/// Has a group address and a group bit.
bool isGroupCompatible(const OptionalDeviceType& type);
/// Has the primary status bits.
bool isStatusBitCompatible(const OptionalDeviceType& type);
/// Can be told to blink.
bool isIdentifyCompatible(const OptionalDeviceType& type);
/// Reports whether it blinks.
bool isReversedIdentifyCompatible(const OptionalDeviceType& type);
/// Is told to blink by one bit, not by the whole parameter.
bool isBitSetIdentifyCompatible(const OptionalDeviceType& type);
bool isDamperFunctionCompatible(const OptionalDeviceType& type);
/// Takes up a new address only after a restart.
bool restartsAfterAddressChange(const OptionalDeviceType& type);

bool moduleSupportsParamField(const OptionalDeviceType& type, ParameterField field);

/// In the order of the enumeration; empty for all but the known variants of a QX3.
std::vector<DamperFunction> supportedDamperFunctions(const OptionalDeviceType& type, std::optional<int> variant);

/// Throws `std::invalid_argument` for a type without a watchdog.
int watchdogToParameterValue(int seconds, const VumoDeviceType& type);
/// "45" or "2.25"; `invalidValue` for a type whose scale is not known.
BusResult<std::string> watchdogValueToSeconds(const BusResult<int>& value, const OptionalDeviceType& type);

} // namespace vumo::field
