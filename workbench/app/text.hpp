#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vumo::studio {

/// What a reader of text says about bytes that are not UTF-8.
inline constexpr std::string_view invalid_utf8_text = "stream did not contain valid UTF-8";

void append_utf8(std::string& text, char32_t character);

/// The text as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD. Logs quote texts this way too.
std::string json_string(std::string_view text);

/// The file's extension in lower case, without the dot. A name's leading dot starts none.
std::string file_ending(const std::filesystem::path& file);

} // namespace vumo::studio
