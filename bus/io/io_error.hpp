#pragma once

#include <expected>
#include <system_error>

#include "bus/error.hpp"

namespace vumo::bus {

template <typename Value>
using IoResult = std::expected<Value, std::error_code>;

/// The failures of a stream that are not the operating system's.
enum class StreamError {
    /// The time that the caller allowed has passed. Not the system's own "timed out", which means a dead peer.
    TimeIsUp = 1,
    EndOfStream,
    /// What should be a host's address is not one, and host names are not looked up.
    NotAnAddress,
};

std::error_code make_error_code(StreamError error);

/// A failure that has no kind of its own is logged and becomes `NetworkError`.
ErrorKind error_kind_from_io(std::error_code error);

/// Whether a serial port's failure means that its device was removed, after which the open port is of no use.
bool is_device_gone(std::error_code error);

/// As `error_kind_from_io`, but a removed device and a write that got stuck are `CentralUnreachable`.
ErrorKind error_kind_from_serial(std::error_code error);

} // namespace vumo::bus

template <>
struct std::is_error_code_enum<vumo::bus::StreamError> : std::true_type {};
