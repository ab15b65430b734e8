#pragma once

// A unit keeps its settings and its state in numbered 16-bit parameters, in two memories.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vumo::bus {

using Word = std::uint16_t;
using Words = std::vector<Word>;
using ParamNumber = std::uint16_t;

/// The highest number that fits into the parameter header of a telegram.
inline constexpr ParamNumber max_parameter = 16383;

inline constexpr unsigned bits_per_word = 16;

/// The most parameters that one telegram can read.
inline constexpr std::size_t max_run_length = 16;

/// The values are the codes of the parameter header, for every sender.
enum class MemType : std::uint8_t { Ram = 0, Eeprom = 1 };

/// The parameters from `start` up to, but not including, `end`.
struct ParamRange {
    ParamNumber start = 0;
    ParamNumber end = 0;

    constexpr std::size_t size() const { return start < end ? end - start : 0; }
    constexpr bool is_valid() const { return start < end && end <= max_parameter + 1; }
    bool operator==(const ParamRange&) const = default;
};

constexpr bool bit_of(Word word, unsigned bit) {
    return (word >> bit & 1) != 0;
}

constexpr Word with_bit(Word word, unsigned bit, bool set) {
    const auto mask = 1U << bit;
    return static_cast<Word>(set ? word | mask : word & ~mask);
}

/// What a parameter header says.
struct ParamHeader {
    bool is_write = false;
    MemType mem_type = MemType::Ram;
    ParamNumber param = 0;

    bool operator==(const ParamHeader&) const = default;
};

/// The header of a read: two hexadecimal digits for a parameter below 64, else four.
/// Throws std::out_of_range above `max_parameter`, where the number would turn into another memory or into a write.
std::string encode_param_header(MemType mem_type, ParamNumber param);

/// The header of a write, followed by four digits when there is a value. Throws as `encode_param_header` does.
std::string encode_param_header_write(MemType mem_type, ParamNumber param, std::optional<Word> value = std::nullopt);

/// Reads a header of exactly two or four hexadecimal digits, as a module does.
std::optional<ParamHeader> decode_param_header(std::string_view text);

} // namespace vumo::bus
