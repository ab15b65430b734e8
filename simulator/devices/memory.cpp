#include "simulator/devices/memory.hpp"

#include "bus/codec/param_text.hpp"

namespace vumo::sim {

void Memory::set(Field field, int value) {
    Word& word = (*this)[field.param];
    word = static_cast<Word>((word & ~field.mask()) | ((value << field.low_bit) & field.mask()));
}

Words Memory::words(Param first, std::size_t count) const {
    Words result;
    for (std::size_t index = 0; index < count; ++index) {
        result.push_back((*this)[first + index]);
    }
    return result;
}

void Memory::set_words(Param first, const Words& words) {
    for (std::size_t index = 0; index < words.size(); ++index) {
        (*this)[first + index] = words[index];
    }
}

std::string Memory::text(Param first, std::size_t word_count) const {
    return bus::decode_param_words_string(words(first, word_count));
}

void Memory::set_text(Param first, std::size_t word_count, std::string_view text) {
    set_words(first, bus::encode_param_words_string(text, word_count).words);
}

} // namespace vumo::sim
