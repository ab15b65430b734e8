#include "server/utf8.hpp"

#include <algorithm>

#include <boost/locale/utf.hpp>

namespace vumo::server {

Character take_character(std::string_view& text) {
    namespace utf = boost::locale::utf;
    auto next = text.begin();
    const auto code_point = utf::utf_traits<char>::decode(next, text.end());
    if (code_point == utf::illegal || code_point == utf::incomplete) {
        text.remove_prefix(1);
        return {U'\uFFFD', "\uFFFD"};
    }
    const Character character{code_point, {text.begin(), next}};
    text = {next, text.end()};
    return character;
}

std::string to_valid_utf8(std::string_view bytes) {
    if (std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        return std::string{bytes};
    }
    std::string text;
    while (!bytes.empty()) {
        text += take_character(bytes).text;
    }
    return text;
}

} // namespace vumo::server
