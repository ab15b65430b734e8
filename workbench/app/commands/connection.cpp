#include "workbench/app/commands/connection.hpp"

#include <fmt/core.h>

#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

std::string json_members(const SerialBus& serial) {
    return fmt::format(R"("type":"serial","serialPort":{},"baudrate":{})", json_string(serial.serial_port),
                       serial.baudrate ? std::to_string(*serial.baudrate) : "null");
}

std::string json_members(const NetBus& net) {
    return fmt::format(R"("type":"net","socketAddr":{})", json_string(net.socket_addr));
}

std::string unit_json(bus::VumoAddr address) {
    return fmt::format(R"({{"group":{},"station":{}}})", address.group, address.station);
}

std::string unit_json(const VumoUnit& unit) {
    const auto* address = std::get_if<bus::VumoAddr>(&unit);
    return address != nullptr ? fmt::format(R"({{"module":{}}})", unit_json(*address)) : R"("central")";
}

/// The variant's name and fields, without the closing brace.
std::string debug_start(const SerialBus& serial) {
    return fmt::format("Serial {{ serial_port: {}, baudrate: {}", json_string(serial.serial_port),
                       serial.baudrate ? fmt::format("Some({})", *serial.baudrate) : "None");
}

std::string debug_start(const NetBus& net) {
    return fmt::format("Net {{ socket_addr: {}", json_string(net.socket_addr));
}

std::string unit_debug(bus::VumoAddr address) {
    return fmt::format("VumoAddr {{ group: {}, station: {} }}", address.group, address.station);
}

std::string unit_debug(const VumoUnit& unit) {
    const auto* address = std::get_if<bus::VumoAddr>(&unit);
    return address != nullptr ? fmt::format("Module({})", unit_debug(*address)) : "Central";
}

} // namespace

std::string json_text(const VumoConnectionProps& connection) {
    return std::visit([](const auto& bus) { return fmt::format("{{{}}}", json_members(bus)); }, connection);
}

std::string json_text(const UnitConnectionProps& connection) {
    return std::visit(
        [](const auto& unit) {
            return fmt::format(R"({{{},"vumoUnit":{}}})", json_members(unit.bus), unit_json(unit.vumo_unit));
        },
        connection);
}

std::string debug_text(const std::optional<VumoConnectionProps>& connection) {
    if (!connection) {
        return "None";
    }
    return std::visit([](const auto& bus) { return fmt::format("Some({} }})", debug_start(bus)); }, *connection);
}

std::string debug_text(const UnitConnectionProps& connection) {
    return std::visit(
        [](const auto& unit) {
            return fmt::format("{}, vumo_unit: {} }}", debug_start(unit.bus), unit_debug(unit.vumo_unit));
        },
        connection);
}

} // namespace vumo::studio
