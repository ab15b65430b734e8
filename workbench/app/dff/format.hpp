#pragma once

#include <cstdint>
#include <string_view>

/// The fixed bytes of a device form file. Numbers are little-endian.
namespace vumo::studio::dff_format {

// The header: marker and resource type, a name ended by NUL, flags, a four-byte size, the signature.
inline constexpr std::string_view resource_type{"\xFF\x0A\x00", 3};
inline constexpr std::string_view resource_flags = "\x30\x10";
inline constexpr std::string_view signature = "TPF0";

/// A component record that starts with this byte or a higher one has a prefix, which device forms never use.
inline constexpr std::uint8_t first_filer_flag = 0xF0;

/// An 80-bit real is mantissa × 2^(exponent − extended_shift).
inline constexpr int extended_shift = 16446;
inline constexpr std::uint16_t extended_exponent_mask = 0x7FFF;
inline constexpr std::uint16_t extended_sign = 0x8000;

/// The byte in front of every value.
enum class Tag : std::uint8_t {
    End = 0,
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    ShortString = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LongString = 12,
    Null = 13,
    Utf16 = 18,
    Int64 = 19,
    Utf8 = 20,
    Utf16Alias = 21,
};

} // namespace vumo::studio::dff_format
