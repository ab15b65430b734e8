#pragma once

// Numbers as ASCII text: hexadecimal in module telegrams, decimal in the central unit's network messages.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "bus/codec/bytes.hpp"

namespace vumo::bus {

/// One upper-case digit. Throws std::out_of_range for a value above 15.
char hex_nibble_char(unsigned value);

/// Two upper-case digits for each byte.
std::string hex_text(ByteView bytes);

/// Four upper-case digits.
std::string hex4_text(std::uint16_t value);

/// Digits of either case, two to a byte. A last single digit is a byte by itself, and a pair may begin with "+".
std::optional<Bytes> bytes_from_hex(std::string_view text);

/// Exactly four digits, the most significant first.
std::optional<std::uint16_t> u16_from_hex4(std::string_view text);

/// The form in which logs show bytes: "[C0, 01, 05]".
std::string hex_list(ByteView bytes);

std::string decimal_text(std::int32_t number);

enum class NumberError : std::uint8_t { Empty, InvalidDigit, TooLarge };

/// An optional "+", then digits and nothing else.
template <std::unsigned_integral Number>
std::expected<Number, NumberError> parse_unsigned(std::string_view text, int base = 10) {
    if (text.empty()) {
        return std::unexpected(NumberError::Empty);
    }
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    Number number = 0;
    const auto* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, base);
    if (error == std::errc::result_out_of_range) {
        return std::unexpected(NumberError::TooLarge);
    }
    if (error != std::errc{} || stop != end) {
        return std::unexpected(NumberError::InvalidDigit);
    }
    return number;
}

inline std::expected<std::uint8_t, NumberError> u8_from_decimal(std::string_view text) {
    return parse_unsigned<std::uint8_t>(text);
}

inline std::expected<std::uint16_t, NumberError> u16_from_decimal(std::string_view text) {
    return parse_unsigned<std::uint16_t>(text);
}

} // namespace vumo::bus
