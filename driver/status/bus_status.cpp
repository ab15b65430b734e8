#include "driver/status/bus_status.hpp"

#include <algorithm>

#include <fmt/core.h>

#include "driver/status/fields.hpp"

namespace vumo::driver {
namespace {

constexpr std::uint32_t LongestCycle = 30'000;

constexpr std::array<std::string_view, 8> ErrorTexts{
    "",
    "Silent",
    "Bus failure",
    "Internal error",
    "Invalid call",
    "Bad bus level",
    "Data error",
    "Double addressed modules",
};

/// The writer may have stored the tick after the reader looked at the clock, which is not 49 days ago.
std::uint32_t Since(std::uint32_t tick, std::uint32_t now) {
    constexpr std::uint32_t longestHeadStart = 1000;
    return tick - now < longestHeadStart ? 0 : now - tick;
}

} // namespace

std::string_view ErrorCodeText(std::int32_t errorCode) {
    return errorCode >= 0 && errorCode < std::ssize(ErrorTexts) ? ErrorTexts[errorCode] : "";
}

std::string DescribeError(std::int32_t errorCode, std::int32_t group, std::int32_t module) {
    if (errorCode == VUMO_OK) {
        return {};
    }
    auto text = fmt::format("Error {}: {}", errorCode, ErrorCodeText(errorCode));
    if (errorCode != VUMO_INTERNAL_ERROR && errorCode != VUMO_BAD_BUS_LEVEL) {
        text += fmt::format(" (Module {}:{})", group, module);
    }
    return text;
}

std::string TVumoBusStatus::GetName() const {
    return IsSerial() ? ReadTextField(FRecord->SerialSetup.CommPort) : ReadTextField(FRecord->NetSetup.ServerAddress);
}

std::string TVumoBusStatus::Error() const {
    return DescribeError(FRecord->ErrorCode, FRecord->ErrorGroup, FRecord->ErrorModule);
}

std::uint32_t TVumoBusStatus::IdleTime(std::uint32_t now) const {
    return Since(FRecord->Communication.LastCommTime, now);
}

std::int32_t TVumoBusStatus::CycleTime(std::uint32_t now) const {
    return IdleTime(now) < LongestCycle ? FRecord->Communication.CycleTime : 0;
}

std::uint32_t TVumoBusStatus::ErrorTime(std::uint32_t now) const {
    const auto began = FRecord->Communication.ErrorTime;
    return began == 0 ? 0 : Since(began, now);
}

void TVumoBusStatus::CommStarted(std::uint32_t now) const {
    auto& communication = FRecord->Communication;
    communication.State = 1;
    communication.TimeBetweenCom = communication.CommCount == 0 ? 0 : static_cast<std::int32_t>(IdleTime(now));
}

void TVumoBusStatus::CommDone(std::int32_t group, std::int32_t module, std::int32_t errorCode,
                              std::uint32_t now) const {
    auto& communication = FRecord->Communication;
    communication.State = 0;
    communication.CommCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(communication.CommCount) + 1);
    communication.LastCommTime = now;
    FRecord->ErrorGroup = communication.Group = group;
    FRecord->ErrorModule = communication.Address = module;
    FRecord->ErrorCode = errorCode;

    if (errorCode == VUMO_OK) {
        communication.ErrorTime = 0;
        return;
    }
    communication.LastFailTime = now;
    if (communication.ErrorTime == 0) {
        communication.ErrorTime = std::max(now, 1U);
    }
    if (errorCode == VUMO_BAD_BUS_LEVEL) {
        FRecord->SerialStatus = {.Shorted = CurrentDateTime(), .NewShorted = true};
    }
}

} // namespace vumo::driver
