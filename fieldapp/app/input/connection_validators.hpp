#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vumo::field {

/// Four numbers from 0 to 255, of one to three digits each; leading zeros are allowed.
bool isValidIpAddress(const std::optional<std::string>& text);

/// A whole number from 0 to 65535, in any form that `parseWholeNumber` reads.
bool isValidPort(std::string_view text);

bool isValidSerialPort(const std::optional<std::string>& text);

inline constexpr std::array supportedBaudrates{300, 600, 1200, 2400, 4800, 9600, 19200};

bool isValidBaudrate(int rate);

/// Reads a number as users may type it: white space around it, a sign, and decimal digits or "0x" and hexadecimal ones.
std::optional<int> parseWholeNumber(std::string_view text);

} // namespace vumo::field
