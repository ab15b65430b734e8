#pragma once

#include <algorithm>
#include <array>

#include "bus/self_changing_words.hpp"
#include "fieldapp/app/vumo/records/columns.hpp"
#include "fieldapp/bus_client/vumo.hpp"

/// Where modules keep what this application reads and writes.
namespace vumo::field::memory {

// EEPROM

inline constexpr PartialParameter groupAddress{.parameter = 0, .highBit = 7, .lowBit = 0};
inline constexpr PartialParameter stationAddress{.parameter = 1, .highBit = 15, .lowBit = 8};
inline constexpr BitLocation groupBit{.parameter = 2, .bit = 11};
inline constexpr PartialParameter watchdog{.parameter = 3, .highBit = 15, .lowBit = 8};
inline constexpr PartialParameter damperFunction{.parameter = 35, .highBit = 5, .lowBit = 0};
inline constexpr MemoryReadConfig moduleId{272, 287};
inline constexpr MemoryReadConfig centralId{288, 303};
inline constexpr MemoryReadConfig serialNumber{16368, 16381};
inline constexpr int restartParameter = 0;
inline constexpr bus::Word restartCommand = 0xFFFF;

// RAM

inline constexpr BitLocation startIdentifying{.parameter = 8, .bit = 8};
/// The same for the types that are told by a whole word.
inline constexpr bus::Word startIdentifyingWord = 1U << startIdentifying.bit;
/// Set by the module when its blinking was started by its own button.
inline constexpr BitLocation reversedIdentifying{.parameter = 8, .bit = 15};
inline constexpr BitLocation isIdentifying{.parameter = 31, .bit = 12};
inline constexpr BitLocation resetSmokeDetector{.parameter = bus::module_command_word, .bit = 2};
inline constexpr BitLocation runFunctionTest{.parameter = bus::module_command_word, .bit = 4};

constexpr BitLocation locationOf(PrimaryStatusBit flag) {
    using enum PrimaryStatusBit;
    constexpr int statusWord = 32;
    constexpr std::array<std::optional<PrimaryStatusBit>, 16> flagOfBit{
        standBy,       fireState,       sdCableBreakPrev, damper1Error,    // 0 to 3
        functionTest,  damper2Error,    std::nullopt,     overTemperature, // 4 to 7
        damper1Closed, damper1Open,     damper2Closed,    damper2Open,     // 8 to 11
        sdStandBy,     sdSmokeDetected, sdServiceRequest, sdCableBreak,    // 12 to 15
    };
    return {statusWord, static_cast<int>(std::find(flagOfBit.begin(), flagOfBit.end(), flag) - flagOfBit.begin())};
}

} // namespace vumo::field::memory
