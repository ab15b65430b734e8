#pragma once

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/text.hpp"

namespace vumo::field {

using platform::split;

/// The value of a text of one or more digits and nothing else, not even a sign; none when it does not fit the type.
template <class Number>
std::optional<Number> parseDigits(std::string_view text, int base = 10) {
    Number value{};
    const auto* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.starts_with('-') || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace vumo::field
