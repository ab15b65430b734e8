#pragma once

#include <string>
#include <variant>

namespace vumo::field {

/// A central unit on the network.
struct NetworkConnectionConfig {
    std::string ipAddress;
    int port = 0;

    bool operator==(const NetworkConnectionConfig&) const = default;
};

/// A bus on a serial port.
struct SerialConnectionConfig {
    std::string serialPort;
    int baudrate = 0;

    bool operator==(const SerialConnectionConfig&) const = default;
};

using VumoConnectionConfig = std::variant<NetworkConnectionConfig, SerialConnectionConfig>;

inline bool isNetwork(const VumoConnectionConfig& config) {
    return std::holds_alternative<NetworkConnectionConfig>(config);
}

/// Where the workbench's bus server listens, and the bearer token that it wants. Never logged.
struct ServerInfo {
    /// host:port
    std::string socketAddr;
    std::string authToken;

    bool operator==(const ServerInfo&) const = default;
};

} // namespace vumo::field
