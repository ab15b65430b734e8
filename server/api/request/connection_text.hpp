#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "server/handler/connection_address.hpp"

namespace vumo::server {

enum class ConnectionType : std::uint8_t { Net, Serial };

struct ConnectionParseError {
    std::string message;
};

/// Reads "address[:port]", with an IPv6 address in square brackets when a port follows, or "port name[:baud rate]",
/// where the port is named as the driver names one (`platform::serial_device`). Host names are not resolved.
std::expected<ConnectionAddress, ConnectionParseError> parse_connection(ConnectionType type, std::string_view text);

} // namespace vumo::server
