#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "bus/address.hpp"

namespace vumo::studio {

struct SerialBus {
    std::string serial_port;
    std::optional<std::uint16_t> baudrate;
};

struct NetBus {
    /// As it was typed, with or without a port.
    std::string socket_addr;
};

/// How to reach a bus.
using VumoConnectionProps = std::variant<SerialBus, NetBus>;

struct Central {};
using VumoUnit = std::variant<Central, bus::VumoAddr>;

struct SerialUnit {
    SerialBus bus;
    /// A serial bus has modules only.
    bus::VumoAddr vumo_unit;
};

struct NetUnit {
    NetBus bus;
    VumoUnit vumo_unit;
};

/// How to reach one unit.
using UnitConnectionProps = std::variant<SerialUnit, NetUnit>;

std::string json_text(const VumoConnectionProps& connection);
std::string json_text(const UnitConnectionProps& connection);

std::string debug_text(const std::optional<VumoConnectionProps>& connection);
std::string debug_text(const UnitConnectionProps& connection);

} // namespace vumo::studio
