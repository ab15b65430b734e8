#include "bus/codec/cp1252.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace vumo::bus {
namespace {

/// The bytes 0x80 to 0x9F. Every other byte is its own code point.
constexpr std::uint8_t first_indexed_byte = 0x80;
constexpr std::array<char32_t, 32> indexed_characters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t replacement_character = 0xFFFD;

char32_t character_of(std::uint8_t byte) {
    const auto index = static_cast<std::size_t>(byte - first_indexed_byte);
    return index < indexed_characters.size() ? indexed_characters[index] : byte;
}

std::optional<std::uint8_t> byte_of(char32_t character) {
    if (const auto byte = static_cast<std::uint8_t>(character); character_of(byte) == character) {
        return byte;
    }
    const auto found = std::ranges::find(indexed_characters, character);
    if (found == indexed_characters.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(first_indexed_byte + (found - indexed_characters.begin()));
}

/// No character of the code page needs more than three bytes.
void append_utf8(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
        return;
    }
    if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
    } else {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (character & 0x3F));
}

struct Utf8Character {
    char32_t code_point = replacement_character;
    std::size_t length = 1;
};

/// The character at the front of a text that is not empty.
Utf8Character first_character(ByteView text) {
    constexpr std::array<char32_t, 5> smallest_of_length = {0, 0, 0x80, 0x800, 0x10000};

    const auto length = static_cast<std::size_t>(std::countl_one(text.front()));
    if (length == 0) {
        return {.code_point = text.front()};
    }
    if (length == 1 || length >= smallest_of_length.size() || length > text.size()) {
        return {};
    }
    char32_t code_point = text.front() & (0x7F >> length);
    for (const auto byte : text.subspan(1, length - 1)) {
        if (std::countl_one(byte) != 1) {
            return {};
        }
        code_point = code_point << 6 | (byte & 0x3F);
    }
    if (code_point < smallest_of_length[length]) {
        return {};
    }
    return {.code_point = code_point, .length = length};
}

} // namespace

std::string decode_cp1252(ByteView bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const auto byte : bytes) {
        append_utf8(text, character_of(byte));
    }
    return text;
}

std::string decode_cp1252_until_nul(ByteView bytes) {
    return decode_cp1252({bytes.begin(), std::ranges::find(bytes, 0)});
}

EncodedText encode_cp1252(std::string_view text) {
    EncodedText encoded;
    encoded.bytes.reserve(text.size());
    for (auto rest = as_bytes(text); !rest.empty();) {
        const auto character = first_character(rest);
        const auto byte = byte_of(character.code_point);
        encoded.bytes.push_back(byte.value_or('?'));
        encoded.char_was_replaced |= !byte || *byte == 0;
        rest = rest.subspan(character.length);
    }
    return encoded;
}

} // namespace vumo::bus
