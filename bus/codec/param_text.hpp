#pragma once

// Bytes and texts in parameter words: two bytes to a word, the first in the high half.

#include <span>
#include <string>
#include <string_view>

#include "bus/codec/bytes.hpp"
#include "bus/parameter.hpp"

namespace vumo::bus {

struct EncodedWords {
    Words words;
    bool char_was_replaced = false;
    bool was_truncated = false;
};

/// Throws std::invalid_argument for an odd number of bytes.
Words pair_bytes_to_words(ByteView bytes);

Bytes words_to_bytes(std::span<const Word> words);

/// Whether a stored text ends in this word.
constexpr bool has_zero_byte(Word word) {
    return (word & 0xFF00) == 0 || (word & 0x00FF) == 0;
}

/// The Windows-1252 text before the first zero byte.
std::string decode_param_words_string(std::span<const Word> words);

/// Fills exactly `word_count` words and always leaves room for the closing zero byte.
/// Throws std::invalid_argument for a count of zero.
EncodedWords encode_param_words_string(std::string_view text, std::size_t word_count);

} // namespace vumo::bus
