#pragma once

#include <compare>
#include <optional>
#include <string>

#include "fieldapp/bus_client/types/device_type.hpp"
#include "fieldapp/bus_client/types/version.hpp"

namespace vumo::field {

/// A (group, station) pair, ordered by group first. It is not range-checked: besides modules it names broadcasts
/// and whatever a central unit's configuration holds.
struct Address {
    int group = 0;
    int station = 0;

    auto operator<=>(const Address&) const = default;
};

/// The station that stands for all modules of a group.
inline constexpr int everyStation = 0;
/// The group that stands for all groups.
inline constexpr int everyGroup = 64;

/// What is, or is believed to be, at an address.
struct PresumedDevice {
    VumoDeviceType type;
    std::optional<Version> version;

    bool operator==(const PresumedDevice&) const = default;
};

/// The recipient of a telegram.
struct ModuleIdentifier {
    int stationAddress = 0;
    int groupAddress = 0;
    /// When set, only the modules of this article id are meant.
    std::optional<std::string> typeCode;
    /// Decides whether several parameters may be read with one telegram. It does not count in comparisons.
    std::optional<PresumedDevice> presumedDevice;

    static ModuleIdentifier at(Address address, std::optional<PresumedDevice> device = {}) {
        return {.stationAddress = address.station, .groupAddress = address.group, .presumedDevice = std::move(device)};
    }

    Address address() const { return {groupAddress, stationAddress}; }

    std::optional<VumoDeviceType> presumedType() const {
        return presumedDevice ? std::optional(presumedDevice->type) : std::nullopt;
    }

    ModuleIdentifier presuming(PresumedDevice device) const {
        return {stationAddress, groupAddress, typeCode, std::move(device)};
    }

    bool operator==(const ModuleIdentifier& other) const {
        return address() == other.address() && typeCode == other.typeCode;
    }
};

} // namespace vumo::field
