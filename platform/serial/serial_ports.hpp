#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.hpp"

namespace vumo::platform {

struct UsbIdentity {
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    std::string product;

    bool operator==(const UsbIdentity&) const = default;
};

struct SerialPortInfo {
    /// The device path.
    std::string name;
    std::optional<UsbIdentity> usb;

    bool operator==(const SerialPortInfo&) const = default;
};

/// The serial ports of the machine in order of their names, followed by the virtual ones.
/// `tty_folder` is where the system describes its terminals.
[[nodiscard]] Result<std::vector<SerialPortInfo>>
list_serial_ports(const std::filesystem::path& tty_folder = "/sys/class/tty");

/// Where a program announces a terminal of its own as a serial port, by a link to it. The folder is created.
[[nodiscard]] Result<std::filesystem::path> virtual_ports_folder();

} // namespace vumo::platform
