#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "fieldapp/app/vumo/records/columns.hpp"
#include "fieldapp/app/vumo/records/ids.hpp"
#include "fieldapp/app/vumo/records/statuses.hpp"

namespace vumo::field {

/// What a type enquiry found at an address.
struct DeviceRecord {
    std::optional<VumoDeviceType> deviceType;
    std::optional<int> option;
    std::optional<int> variant;

    bool operator==(const DeviceRecord&) const = default;
};

using ParamFields = std::map<ParameterField, BusResult<std::string>>;
using StatusBits = std::map<StatusBit, BusResult<bool>>;

/// False for a bit that is missing, could not be read or is clear.
inline bool readsTrue(const StatusBits& bits, StatusBit bit) {
    const auto entry = bits.find(bit);
    return entry != bits.end() && readsTrue(entry->second);
}

/// A module that answered.
struct FoundSearchResult {
    ModuleIdentifier moduleIdentifier;
    ParamFields paramFields;
    /// When each field was last written or removed.
    std::map<ParameterField, TimeStamp> paramFieldUpdateTimes;
    StatusBits statusBits;
    std::optional<TimeStamp> statusBitsUpdateTime;
    /// When the module's last function test started or ended.
    std::optional<TimeStamp> functionTestChangeTime;
    /// How that test went. The status bits cannot tell: they look the same after a test that was refused.
    std::optional<FunctionTestStatus> functionTestStatus;
    DeviceRecord device;
    std::optional<TimeStamp> deviceUpdateTime;
    /// Our own identification has ended, but the module has not yet been seen to stop blinking.
    bool justStoppedIdentifying = false;
    std::optional<Version> plcVersion;

    /// Whether the module blinks although this application did not ask it to.
    bool isReversedIdentifying() const {
        return !justStoppedIdentifying && readsTrue(statusBits, ExtendedStatusBit::isIdentifying);
    }

    /// Whether the last type enquiry failed, as with a garbled reply: the module's type and version are then not known.
    bool enquiryFailed() const {
        const auto version = paramFields.find(ParameterField::fwVersion);
        return version != paramFields.end() && !version->second.has_value();
    }
};

/// An address at which more than one module answers.
struct DoubleAddressedSearchResult {
    ModuleIdentifier moduleIdentifier;
    /// When double addressing was last reported.
    TimeStamp doubleAddressedTime;
};

using SearchResult = std::variant<FoundSearchResult, DoubleAddressedSearchResult>;

inline const ModuleIdentifier& moduleIdentifierOf(const SearchResult& result) {
    return std::visit([](const auto& kind) -> const ModuleIdentifier& { return kind.moduleIdentifier; }, result);
}

} // namespace vumo::field
