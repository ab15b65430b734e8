#pragma once

#include "fieldapp/bus_client/vumo.hpp"

/// Where a central unit keeps its settings, all in EEPROM.
namespace vumo::field::central {

inline constexpr PartialParameter baudrateCode{.parameter = 0, .highBit = 11, .lowBit = 8};
/// Must be set before a new IP address is written.
inline constexpr BitLocation ipAddressUnlocked{.parameter = 0, .bit = 15};
inline constexpr PartialParameter busCurrentCode{.parameter = 1, .highBit = 2, .lowBit = 0};
inline constexpr PartialParameter ownStation{.parameter = 1, .highBit = 13, .lowBit = 8};
/// One octet to a parameter.
inline constexpr MemoryReadConfig ipAddress{8, 11};
inline constexpr BitLocation dhcpActive{.parameter = 16, .bit = 1};
/// One byte to a parameter.
inline constexpr MemoryReadConfig macAddress{26, 31};
inline constexpr BitLocation runFlag{.parameter = 65, .bit = 0};
inline constexpr PartialParameter watchdog{.parameter = 66, .highBit = 7, .lowBit = 0};
inline constexpr BitLocation sendingWatchdog{.parameter = 66, .bit = 15};
inline constexpr int simpleConfigModuleCount = 68;

} // namespace vumo::field::central
