#include "server/json/writer.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

namespace vumo::server::json {

void write(std::string& out, std::string_view text) {
    constexpr std::string_view escaped = "\"\\\b\t\n\f\r";
    constexpr std::string_view letters = "\"\\btnfr";
    out += '"';
    for (const char character : text) {
        if (static_cast<unsigned char>(character) >= ' ' && character != '"' && character != '\\') {
            out += character;
        } else if (const auto index = escaped.find(character); index != std::string_view::npos) {
            out += {'\\', letters[index]};
        } else {
            out += fmt::format("\\u{:04x}", static_cast<int>(character));
        }
    }
    out += '"';
}

void write(std::string& out, const Text& written) {
    out += written.text;
}

void write(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    constexpr std::size_t longest_decimal = 330;
    std::array<char, longest_decimal> digits{};
    const std::string_view text{digits.data(),
                                std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed).ptr};
    out += text;
    if (!text.contains('.')) {
        out += ".0";
    }
}

void write(std::string& out, bus::ErrorKind kind) {
    write(out, Object{}
                   .add("type", bus::error_kind_problem_type(kind))
                   .add("title", bus::error_kind_title(kind))
                   .add("detail", bus::error_kind_detail(kind))
                   .finish());
}

} // namespace vumo::server::json
