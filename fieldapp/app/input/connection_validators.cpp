#include "fieldapp/app/input/connection_validators.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "fieldapp/bus_client/types/text.hpp"

namespace vumo::field {

bool isValidIpAddress(const std::optional<std::string>& text) {
    if (!text) {
        return false;
    }
    const auto octets = split(*text, '.');
    return octets.size() == 4 && std::ranges::all_of(octets, [](std::string_view octet) {
               return octet.size() <= 3 && parseDigits<std::uint8_t>(octet).has_value();
           });
}

bool isValidPort(std::string_view text) {
    const auto port = parseWholeNumber(text);
    return port && *port >= 0 && *port <= std::numeric_limits<std::uint16_t>::max();
}

bool isValidSerialPort(const std::optional<std::string>& text) {
    return text && !text->empty();
}

bool isValidBaudrate(int rate) {
    return std::ranges::count(supportedBaudrates, rate) > 0;
}

std::optional<int> parseWholeNumber(std::string_view text) {
    text = platform::trim(text);
    const bool isNegative = text.starts_with('-');
    if (isNegative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const bool isHexadecimal = text.starts_with("0x") || text.starts_with("0X");
    const auto magnitude = isHexadecimal ? parseDigits<int>(text.substr(2), 16) : parseDigits<int>(text);
    return magnitude && isNegative ? -*magnitude : magnitude;
}

} // namespace vumo::field
