#pragma once

#include <string_view>

#include "bus/codec/numbers.hpp"

namespace vumo::server {

constexpr std::string_view number_error_text(bus::NumberError error) {
    switch (error) {
    case bus::NumberError::Empty:
        return "cannot parse integer from empty string";
    case bus::NumberError::TooLarge:
        return "number too large to fit in target type";
    case bus::NumberError::InvalidDigit:
        break;
    }
    return "invalid digit found in string";
}

inline constexpr std::string_view decimal_digits = "0123456789";
inline constexpr std::string_view hex_digits = "0123456789abcdefABCDEF";

/// At least one of the digits, and nothing else.
constexpr bool consists_of(std::string_view text, std::string_view digits) {
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

} // namespace vumo::server
