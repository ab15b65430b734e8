#include "workbench/app/text.hpp"

#include <iterator>

#include <boost/locale/utf.hpp>
#include <nlohmann/json.hpp>

#include "platform/text.hpp"

namespace vumo::studio {

namespace utf = boost::locale::utf;

void append_utf8(std::string& text, char32_t character) {
    utf::utf_traits<char>::encode(character, std::back_inserter(text));
}

std::string json_string(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string file_ending(const std::filesystem::path& file) {
    return platform::to_lower(file.extension().native()).erase(0, 1);
}

} // namespace vumo::studio
