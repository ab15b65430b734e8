#pragma once

#include <algorithm>
#include <string_view>

/// Splits texts at a set of characters, or at a string. The results are views of the text that was given.
namespace vumo::driver {

inline constexpr std::string_view BlankSet = "\t \a";

constexpr std::string_view TextBefore(std::string_view text, std::string_view set) {
    return text.substr(0, text.find_first_of(set));
}

/// A run of separators counts as one, except for double quotes, two of which enclose an empty text.
constexpr std::string_view TextAfter(std::string_view text, std::string_view set) {
    const auto first = text.find_first_of(set);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(set == "\"" ? first + 1 : std::min(text.find_first_not_of(set, first), text.size()));
}

constexpr std::string_view FetchToken(std::string_view& text, std::string_view set) {
    const auto token = TextBefore(text, set);
    text = TextAfter(text, set);
    return token;
}

constexpr std::string_view TextBeforeStr(std::string_view text, std::string_view separator) {
    return text.substr(0, text.find(separator));
}

constexpr std::string_view TextAfterStr(std::string_view text, std::string_view separator) {
    const auto at = text.find(separator);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + separator.size());
}

constexpr std::string_view FetchTokenStr(std::string_view& text, std::string_view separator) {
    const auto token = TextBeforeStr(text, separator);
    text = TextAfterStr(text, separator);
    return token;
}

constexpr std::string_view TrimLeftSet(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(BlankSet), text.size()));
}

constexpr std::string_view TrimRightSet(std::string_view text) {
    return text.substr(0, text.find_last_not_of(BlankSet) + 1);
}

constexpr std::string_view TrimSet(std::string_view text) {
    return TrimLeftSet(TrimRightSet(text));
}

} // namespace vumo::driver
