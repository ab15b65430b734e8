#pragma once

#include <string>
#include <string_view>

#include "simulator/devices/parameters.hpp"

namespace vumo::sim {

/// The RAM or the EEPROM of one unit. A parameter beyond its end throws `std::out_of_range`.
class Memory {
public:
    explicit Memory(std::size_t size) : words_(size) {}

    [[nodiscard]] std::size_t size() const { return words_.size(); }

    Word& operator[](std::size_t param) { return words_.at(param); }
    Word operator[](std::size_t param) const { return words_.at(param); }

    [[nodiscard]] int get(Field field) const { return field.in((*this)[field.param]); }
    [[nodiscard]] bool is_set(Field field) const { return get(field) != 0; }
    void set(Field field, int value);

    [[nodiscard]] Words words(Param first, std::size_t count) const;
    void set_words(Param first, const Words& words);

    [[nodiscard]] std::string text(Param first, std::size_t word_count) const;
    void set_text(Param first, std::size_t word_count, std::string_view text);

private:
    Words words_;
};

} // namespace vumo::sim
