#include "bus/codec/param_text.hpp"

#include <stdexcept>

#include "bus/codec/cp1252.hpp"

namespace vumo::bus {

Words pair_bytes_to_words(ByteView bytes) {
    if (bytes.size() % 2 != 0) {
        throw std::invalid_argument("Should have len divisable by 2");
    }
    Words words;
    words.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        words.push_back(static_cast<Word>(bytes[at] << 8 | bytes[at + 1]));
    }
    return words;
}

Bytes words_to_bytes(std::span<const Word> words) {
    Bytes bytes;
    bytes.reserve(2 * words.size());
    for (const auto word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word));
    }
    return bytes;
}

std::string decode_param_words_string(std::span<const Word> words) {
    return decode_cp1252_until_nul(words_to_bytes(words));
}

EncodedWords encode_param_words_string(std::string_view text, std::size_t word_count) {
    if (word_count == 0) {
        throw std::invalid_argument("A text needs at least one parameter word");
    }
    auto [bytes, char_was_replaced] = encode_cp1252(text);
    const auto capacity = 2 * word_count - 1;
    const bool was_truncated = bytes.size() > capacity;
    bytes.resize(capacity);
    bytes.push_back(0);
    return {
        .words = pair_bytes_to_words(bytes), .char_was_replaced = char_was_replaced, .was_truncated = was_truncated};
}

} // namespace vumo::bus
