#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vumo::bus {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// The same bytes as characters, undecoded: for hexadecimal and decimal text.
inline std::string_view as_chars(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The same characters as bytes, unencoded.
inline ByteView as_bytes(std::string_view chars) {
    return {reinterpret_cast<const std::uint8_t*>(chars.data()), chars.size()};
}

inline Bytes to_bytes(std::string_view chars) {
    return {chars.begin(), chars.end()};
}

inline void append(Bytes& bytes, ByteView tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
}

} // namespace vumo::bus
