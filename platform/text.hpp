#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Text functions that ignore the locale. Letter case is that of ASCII.
namespace vumo::platform {

[[nodiscard]] std::string to_lower(std::string_view text);
[[nodiscard]] std::string to_upper(std::string_view text);
[[nodiscard]] bool equals_ignoring_case(std::string_view left, std::string_view right);

/// The text without its leading and trailing white space.
[[nodiscard]] std::string_view trim(std::string_view text);

/// The pieces between the separators, empty ones included: always at least one.
[[nodiscard]] std::vector<std::string_view> split(std::string_view text, char separator);

/// Strict: overlong forms, surrogates and cut sequences are refused.
[[nodiscard]] bool is_utf8(std::string_view bytes);

/// The start of valid UTF-8 text that takes at most `columns` columns where a character of East Asian width, or an
/// emoji, takes two and one that joins the character before it (a combining mark, a joiner, a variation selector)
/// none. It ends between characters, and never between a character and those that join it.
[[nodiscard]] std::string_view leading_columns(std::string_view text, std::size_t columns);

} // namespace vumo::platform
