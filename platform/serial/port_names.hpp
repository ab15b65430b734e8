#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vumo::platform {

/// The device that a user's name of a serial port leads to: a device's path as it stands, or a COM port in the forms
/// that the system whose names these are takes for one, in upper or lower case: COM9, COM9: and \\.\COM9 are
/// /dev/ttyS8. Nothing for another name: there COM09 and COM0 name no port, and here a relative name would be a file
/// in the working folder.
[[nodiscard]] std::optional<std::string> serial_device(std::string_view port);

/// Why `port` leads to no device, and how to name one.
[[nodiscard]] std::string no_serial_port_text(std::string_view port);

} // namespace vumo::platform
