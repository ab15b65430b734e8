#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "platform/result.hpp"
#include "platform/storage/descriptor.hpp"

namespace vumo::platform {

/// Opens a serial port for this process alone: raw, non-blocking, 8 data bits, even parity, 1 stop bit, no flow
/// control, DTR raised and RTS low. Whatever is not a terminal is refused untouched.
[[nodiscard]] Result<Descriptor> open_serial_line(const std::string& port_name, unsigned baud_rate);

/// The speed that an open terminal is set to, if it is one that `open_serial_line` can set.
[[nodiscard]] std::optional<unsigned> serial_baud_rate(int descriptor);

/// Drops what an open port has received and what it has not sent yet.
std::error_code discard_serial_buffers(int descriptor);

} // namespace vumo::platform
