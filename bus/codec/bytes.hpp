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

/// The pieces between separators. There is always one piece more than there are separators.
inline std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

} // namespace vumo::bus
