#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bus/codec/bytes.hpp"

namespace vumo::bus {

/// Groups and stations are numbered below this.
inline constexpr std::uint8_t address_segment_limit = 64;

/// Set in the first address byte when that is a group and the station follows.
inline constexpr std::uint8_t group_byte_mark = 0x40;

/// The bus address of a module. Ordered by group, then by station.
struct VumoAddr {
    std::uint8_t group = 0;
    std::uint8_t station = 0;

    auto operator<=>(const VumoAddr&) const = default;
};

/// The unit whose address is the single byte 00. It prints as 00:00, but no text parses to it.
struct ZeroShort {
    auto operator<=>(const ZeroShort&) const = default;
};

/// The unit whose address is the two bytes 40 00. It prints as 64:00.
struct ZeroLong {
    auto operator<=>(const ZeroLong&) const = default;
};

/// Whom a telegram is for. Ordered, so it can be the key of a map.
using BusUnit = std::variant<VumoAddr, ZeroShort, ZeroLong>;

enum class VumoAddrParseError : std::uint8_t { Unparsable, SegmentOutOfRange };

std::string_view to_string(VumoAddrParseError error);

/// Reads "group:station". Both 0:0 and 64:0 give `ZeroLong`.
std::expected<BusUnit, VumoAddrParseError> parse_vumo_addr(std::string_view text);

/// Two digits each: "01:02".
std::string format_vumo_addr(const BusUnit& unit);

/// The two numbers by which texts and network messages name a unit.
VumoAddr group_and_station(const BusUnit& unit);

/// Whether a telegram for the unit goes to all modules at once, of the bus or of a group: station 0. Each module that
/// hears it acts on it, and none answers it.
bool is_broadcast(const BusUnit& unit);

enum class Comparison : std::uint8_t { Equal, NotEqual, Less, Greater };

struct SelectorCondition {
    Comparison comparison = Comparison::Equal;
    std::uint64_t value = 0;
};

/// What a telegram addresses: a unit, narrowed by a device type code and by conditions.
struct BusSelector {
    BusUnit unit;
    std::optional<std::array<char, 3>> type_filter;
    std::vector<SelectorCondition> conditions;
};

/// The bytes between a telegram's start byte and its payload.
Bytes encode_vumo_selector(const BusSelector& selector);

} // namespace vumo::bus
