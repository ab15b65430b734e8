#include "server/api/request/connection_text.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include <arpa/inet.h>

#include "platform/serial/port_names.hpp"
#include "server/api/request/numbers.hpp"

namespace vumo::server {
namespace {

using Parsed = std::expected<ConnectionAddress, ConnectionParseError>;

Parsed refuse(std::string_view message, std::string_view detail = {}) {
    return std::unexpected(ConnectionParseError{std::string{message}.append(detail)});
}

std::optional<std::string> canonical_ip(const std::string& host) {
    const int family = host.contains(':') ? AF_INET6 : AF_INET;
    in6_addr address{};
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (host.contains('\0') || inet_pton(family, host.c_str(), &address) != 1) {
        return std::nullopt;
    }
    // A dotted quad that is taken has but one spelling: four numbers below 256, none with a leading zero.
    if (family == AF_INET) {
        return host;
    }
    return inet_ntop(family, &address, text.data(), text.size());
}

struct HostAndPort {
    std::string_view host;
    std::optional<std::string_view> port;
};

HostAndPort split_port(std::string_view text) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || !consists_of(text.substr(colon + 1), decimal_digits)) {
        return {.host = text};
    }
    const auto host = text.substr(0, colon);
    const auto port = text.substr(colon + 1);
    if (!host.contains(':')) {
        return {host, port};
    }
    if (host.starts_with('[') && host.ends_with(']')) {
        return {host.substr(1, host.size() - 2), port};
    }
    return {.host = text};
}

Parsed parse_net(std::string_view text) {
    const auto [host, port_text] = split_port(text);
    NetConnectionKey key;
    if (port_text) {
        const auto port = bus::u16_from_decimal(*port_text);
        if (!port) {
            return refuse("Invalid port number: ", number_error_text(port.error()));
        }
        key.port = *port;
    }
    auto ip = canonical_ip(std::string{host});
    if (!ip) {
        return refuse("Invalid IP format: invalid IP address syntax");
    }
    key.ip = std::move(*ip);
    return key;
}

Parsed parse_serial(std::string_view text) {
    const auto colon = text.find(':');
    const bool has_rate = colon != std::string_view::npos;
    SerialConnectionKey key{.port_name = std::string{text.substr(0, colon)}};
    if (key.port_name.empty() || (has_rate && !consists_of(text.substr(colon + 1), decimal_digits))) {
        return refuse("Invalid serial port format. Must be <port_name>[:baudrate].");
    }
    if (has_rate) {
        const auto rate = bus::parse_unsigned<std::uint32_t>(text.substr(colon + 1));
        if (!rate) {
            return refuse("Invalid baudrate number: ", number_error_text(rate.error()));
        }
        if (std::ranges::count(bus::baud_rates, *rate) == 0) {
            return refuse("Invalid baudrate. Must be 300..38400.");
        }
        key.baud_rate = *rate;
    }
    // The key holds the device that the name leads to, so that each name of one port (COM3, \\.\COM3 and its
    // device's path) reaches the one connection that talks on it; another name would be a file in the working folder.
    auto device = platform::serial_device(key.port_name);
    if (!device) {
        return refuse("Invalid serial port name: ", platform::no_serial_port_text(key.port_name));
    }
    // A device's path may lead through links (an adapter's name by its serial number or its USB socket) or name a
    // folder twice: the device that it ends at is the port. A device that is not there keeps the path as given.
    std::error_code missing;
    if (auto real = std::filesystem::canonical(*device, missing); !missing) {
        device = real.string();
    }
    key.port_name = std::move(*device);
    return key;
}

} // namespace

Parsed parse_connection(ConnectionType type, std::string_view text) {
    return type == ConnectionType::Net ? parse_net(text) : parse_serial(text);
}

} // namespace vumo::server
