#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <variant>

#include "bus/net/frame.hpp"
#include "bus/serial/line.hpp"

namespace vumo::server {

/// A central unit on the network. The address is in canonical form, so that equal addresses have equal texts.
struct NetConnectionKey {
    std::string ip;
    std::uint16_t port = bus::default_net_port;

    auto operator<=>(const NetConnectionKey&) const = default;
};

/// One port under two baud rates is two connections.
struct SerialConnectionKey {
    /// The device's path, whichever name of the port the request gave.
    std::string port_name;
    std::uint32_t baud_rate = bus::default_baud_rate;

    auto operator<=>(const SerialConnectionKey&) const = default;
};

using ConnectionAddress = std::variant<NetConnectionKey, SerialConnectionKey>;

} // namespace vumo::server
