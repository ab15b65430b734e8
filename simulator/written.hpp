#pragma once

#include <optional>
#include <string_view>

#include "bus/codec/numbers.hpp"
#include "simulator/types.hpp"

/// Values as people write them in scenarios and control commands.
namespace vumo::sim {

/// Decimal, or hexadecimal after "0x".
inline std::optional<Word> written_word(std::string_view text) {
    const bool is_hex = text.starts_with("0x");
    const auto word = bus::parse_unsigned<Word>(text.substr(is_hex ? 2 : 0), is_hex ? 16 : 10);
    return word ? std::optional{*word} : std::nullopt;
}

/// "group:station", where the station is not 0.
inline std::optional<VumoAddr> written_address(std::string_view text) {
    const auto unit = bus::parse_vumo_addr(text);
    const auto* address = unit ? std::get_if<VumoAddr>(&*unit) : nullptr;
    return address != nullptr && address->station != 0 ? std::optional{*address} : std::nullopt;
}

} // namespace vumo::sim
