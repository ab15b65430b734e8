#pragma once

// Windows-1252, the character set of every text on the bus, after the WHATWG index. The other side is UTF-8.

#include <string>
#include <string_view>

#include "bus/codec/bytes.hpp"

namespace vumo::bus {

struct EncodedText {
    Bytes bytes;
    /// The text will not read back as it was given: a character became "?", or the text holds a NUL.
    bool char_was_replaced = false;
};

/// Never fails: each of the 256 bytes stands for one character.
std::string decode_cp1252(ByteView bytes);

/// Decodes the bytes before the first zero byte.
std::string decode_cp1252_until_nul(ByteView bytes);

/// A character that the code page lacks becomes "?", and so does each byte that is not valid UTF-8.
EncodedText encode_cp1252(std::string_view text);

} // namespace vumo::bus
