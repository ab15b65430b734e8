#include "bus/address.hpp"

#include <utility>

#include <fmt/core.h>

#include "bus/codec/numbers.hpp"
#include "platform/text.hpp"

namespace vumo::bus {
namespace {

constexpr VumoAddr zero_long_numbers{.group = address_segment_limit, .station = 0};

/// In the order of `Comparison`.
constexpr std::string_view comparison_signs = "=^<>";

Bytes address_bytes(const BusUnit& unit) {
    const auto [group, station] = group_and_station(unit);
    if (group == 0) {
        return {station};
    }
    return {static_cast<std::uint8_t>(group_byte_mark | group), station};
}

} // namespace

std::string_view to_string(VumoAddrParseError error) {
    return error == VumoAddrParseError::Unparsable ? "Unable to parse the VUMO address"
                                                   : "Address segment out of range";
}

std::expected<BusUnit, VumoAddrParseError> parse_vumo_addr(std::string_view text) {
    const auto segments = platform::split(text, ':');
    if (segments.size() != 2 || text.contains('+')) {
        return std::unexpected(VumoAddrParseError::Unparsable);
    }
    const auto group = u8_from_decimal(segments[0]);
    const auto station = u8_from_decimal(segments[1]);
    if (!group || !station) {
        return std::unexpected(VumoAddrParseError::Unparsable);
    }
    const VumoAddr address{.group = *group, .station = *station};
    if (address == VumoAddr{} || address == zero_long_numbers) {
        return ZeroLong{};
    }
    if (address.group >= address_segment_limit || address.station >= address_segment_limit) {
        return std::unexpected(VumoAddrParseError::SegmentOutOfRange);
    }
    return address;
}

std::string format_vumo_addr(const BusUnit& unit) {
    const auto [group, station] = group_and_station(unit);
    return fmt::format("{:02}:{:02}", group, station);
}

VumoAddr group_and_station(const BusUnit& unit) {
    if (const auto* module = std::get_if<VumoAddr>(&unit)) {
        return *module;
    }
    return std::holds_alternative<ZeroLong>(unit) ? zero_long_numbers : VumoAddr{};
}

bool is_broadcast(const BusUnit& unit) {
    return group_and_station(unit).station == 0;
}

Bytes encode_vumo_selector(const BusSelector& selector) {
    auto bytes = address_bytes(selector.unit);
    if (const auto& code = selector.type_filter) {
        bytes.push_back('T');
        bytes.insert(bytes.end(), code->begin(), code->end());
    }
    for (const auto& [comparison, value] : selector.conditions) {
        append(bytes, as_bytes(fmt::format("P{}{}", value, comparison_signs[std::to_underlying(comparison)])));
    }
    return bytes;
}

} // namespace vumo::bus
