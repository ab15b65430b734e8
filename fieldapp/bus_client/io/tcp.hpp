#pragma once

#include <stdexcept>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "fieldapp/bus_client/io/async.hpp"
#include "fieldapp/bus_client/types/text.hpp"

namespace vumo::field {

using TcpSocket = boost::asio::ip::tcp::socket;

/// Connects to one of the workbench's servers, named as "127.0.0.1:49152". Throws when that fails.
inline Async<> connectTo(TcpSocket& socket, std::string_view socketAddr) {
    namespace ip = boost::asio::ip;
    const auto parts = split(socketAddr, ':');
    const auto port = parts.size() == 2 ? parseDigits<std::uint16_t>(parts[1]) : std::nullopt;
    if (!port) {
        throw std::runtime_error("Invalid socket address: " + std::string(socketAddr));
    }
    co_await socket.async_connect({ip::make_address(parts[0]), *port}, boost::asio::use_awaitable);
    socket.set_option(ip::tcp::no_delay(true));
}

} // namespace vumo::field
