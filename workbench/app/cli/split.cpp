#include "workbench/app/cli/split.hpp"

#include <utility>

#include <boost/locale/utf.hpp>

#include "platform/log.hpp"

namespace vumo::studio {
namespace {

constexpr platform::Logger logger{"vumo_studio_lib::cli_server"};

bool is_white_space(char32_t character) {
    constexpr std::u32string_view others = U"\t\n\v\f\r \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (character >= U'\u2000' && character <= U'\u200A') || others.contains(character);
}

} // namespace

std::optional<std::vector<std::string>> split_cli_args(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (auto next = line.begin(); next != line.end();) {
        const auto start = next;
        const char32_t character = boost::locale::utf::utf_traits<char>::decode(next, line.end());
        if (character == '"') {
            if (quoted) {
                words.push_back(std::exchange(word, {}));
            } else if (!word.empty()) {
                logger.warn("Got \" during parsing of argument");
                return std::nullopt;
            }
            quoted = !quoted;
        } else if (quoted || !is_white_space(character)) {
            word.append(start, next);
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    if (quoted) {
        logger.warn("Missing end quote in argument");
        return std::nullopt;
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace vumo::studio
