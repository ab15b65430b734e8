#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "driver/status/records.hpp"
#include "driver/vumo_driver.h"

namespace vumo::driver {

/// Empty for a code that is not one of `VumoError`.
[[nodiscard]] std::string_view ErrorCodeText(std::int32_t errorCode);

/// Empty for code 0. The module is named only where the error can be its fault.
[[nodiscard]] std::string DescribeError(std::int32_t errorCode, std::int32_t group = 0, std::int32_t module = 0);

/// A view of one bus record, in place. It must not outlive the block that holds the record.
/// Whatever depends on the time is given `now`, a value of `GetMsTick`.
class TVumoBusStatus {
public:
    explicit TVumoBusStatus(RVumoBusStatus& record) : FRecord(&record) {}

    [[nodiscard]] RVumoBusStatus& Record() const { return *FRecord; }
    [[nodiscard]] bool IsSerial() const { return FRecord->BusType == EBusTypes::ESerialBus; }

    /// The port of a serial bus, the server's address of a network bus.
    [[nodiscard]] std::string GetName() const;
    [[nodiscard]] std::string Error() const;

    [[nodiscard]] std::uint32_t IdleTime(std::uint32_t now) const;
    /// 0 once the bus has been idle for so long that it has no cycle.
    [[nodiscard]] std::int32_t CycleTime(std::uint32_t now) const;
    /// How long the present error has lasted.
    [[nodiscard]] std::uint32_t ErrorTime(std::uint32_t now) const;

    /// For the library: a communication begins, and ends.
    void CommStarted(std::uint32_t now) const;
    void CommDone(std::int32_t group, std::int32_t module, std::int32_t errorCode, std::uint32_t now) const;

private:
    RVumoBusStatus* FRecord;
};

} // namespace vumo::driver
