#pragma once

#include "fieldapp/app/vumo/records/search_result.hpp"

namespace vumo::field {

/// A module that sequential addressing gave an address.
struct SeqAddrInfo {
    int groupAddress = 0;
    int stationAddress = 0;
    /// What answers at that address.
    BusResult<DeviceRecord> device;
    TimeStamp addressedTime;
    /// When the address was last asked.
    TimeStamp updateTime;
    /// When `device` last changed.
    TimeStamp changeTime;
    /// Why the module, one of those that are told that they took an address, could not be told so; none when it was
    /// told, or needs no telling.
    std::optional<VumoCommunicationError> unconfirmed;

    Address address() const { return {groupAddress, stationAddress}; }

    /// The row after the address gave `answer` at `time`. A module of another type that answers there is not the one
    /// that was told of its address.
    SeqAddrInfo updateWith(const BusResult<DeviceRecord>& answer, TimeStamp time) const {
        const bool isOtherType = answer && device && answer->deviceType != device->deviceType;
        return {groupAddress,
                stationAddress,
                answer,
                addressedTime,
                time,
                answer == device ? changeTime : time,
                isOtherType ? std::nullopt : unconfirmed};
    }
};

} // namespace vumo::field
