#include "platform/serial/port_names.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include <fmt/core.h>

namespace vumo::platform {
namespace {

/// A port's number as that system writes it: decimal digits from 1 on, with no sign, space or leading zero.
std::optional<unsigned> port_number(std::string_view digits) {
    if (digits.empty() || digits.front() == '0' ||
        !std::ranges::all_of(digits, [](char digit) { return std::isdigit(static_cast<unsigned char>(digit)) != 0; })) {
        return std::nullopt;
    }
    unsigned number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
    if (error != std::errc{} || end != digits.end() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::optional<std::string> serial_device(std::string_view port) {
    if (port.starts_with('/')) {
        return std::string(port);
    }
    constexpr std::string_view device_space = R"(\\.\)";
    if (port.starts_with(device_space)) {
        port.remove_prefix(device_space.size());
    } else if (port.ends_with(':')) {
        port.remove_suffix(1);
    }
    const auto same_letter = [](char given, char upper) {
        return std::toupper(static_cast<unsigned char>(given)) == upper;
    };
    if (port.size() <= 3 || !std::ranges::equal(port.substr(0, 3), std::string_view("COM"), same_letter)) {
        return std::nullopt;
    }
    const auto number = port_number(port.substr(3));
    if (!number) {
        return std::nullopt;
    }
    return "/dev/ttyS" + std::to_string(*number - 1);
}

std::string no_serial_port_text(std::string_view port) {
    return fmt::format(R"("{}" names no serial port: name a COM port (COM1 or \\.\COM1) or a device by its path )"
                       "(/dev/ttyUSB0)",
                       port);
}

} // namespace vumo::platform
