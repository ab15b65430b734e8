#include "bus/codec/numbers.hpp"

#include <array>

#include <fmt/ranges.h>

namespace vumo::bus {

char hex_nibble_char(unsigned value) {
    return std::string_view("0123456789ABCDEF").at(value);
}

std::string hex_text(ByteView bytes) {
    std::string text;
    text.reserve(2 * bytes.size());
    for (const auto byte : bytes) {
        text += hex_nibble_char(byte >> 4);
        text += hex_nibble_char(byte & 0x0F);
    }
    return text;
}

std::string hex4_text(std::uint16_t value) {
    return hex_text(std::array{static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

namespace {

/// -1 for a character that is no hexadecimal digit.
int hex_digit_value(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

/// Two digits, as nearly every pair is, are read at once; anything else is left to the parser of numbers.
std::optional<std::uint8_t> byte_from_hex(std::string_view pair) {
    if (pair.size() == 2) {
        const int high = hex_digit_value(pair[0]);
        const int low = hex_digit_value(pair[1]);
        if (high >= 0 && low >= 0) {
            return static_cast<std::uint8_t>(high << 4 | low);
        }
    }
    const auto byte = parse_unsigned<std::uint8_t>(pair, 16);
    return byte ? std::optional(*byte) : std::nullopt;
}

} // namespace

std::optional<Bytes> bytes_from_hex(std::string_view text) {
    Bytes bytes;
    bytes.reserve((text.size() + 1) / 2);
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const auto byte = byte_from_hex(text.substr(at, 2));
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(*byte);
    }
    return bytes;
}

std::optional<std::uint16_t> u16_from_hex4(std::string_view text) {
    const auto bytes = text.size() == 4 ? bytes_from_hex(text) : std::nullopt;
    if (!bytes) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(bytes->front() << 8 | bytes->back());
}

std::string hex_list(ByteView bytes) {
    return fmt::format("[{:02X}]", fmt::join(bytes, ", "));
}

std::string decimal_text(std::int32_t number) {
    return std::to_string(number);
}

} // namespace vumo::bus
