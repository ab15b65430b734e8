#pragma once

#include <string>
#include <string_view>

namespace vumo::server {

struct Character {
    char32_t code_point = 0;
    std::string_view text;
};

/// Takes the first character off a text that is not empty. A byte that is not UTF-8 comes off as U+FFFD.
Character take_character(std::string_view& text);

std::string to_valid_utf8(std::string_view bytes);

} // namespace vumo::server
