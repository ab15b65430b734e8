#pragma once

#include "simulator/links/shared_bus.hpp"
#include "simulator/links/tcp_server.hpp"

namespace vumo::sim {

/// The central unit's network interface on loopback TCP. Used on the simulator's thread only.
class NetLink {
public:
    /// Port 0 takes a free one. Throws when it cannot listen.
    NetLink(asio::io_context& io, SharedBus& bus, const IpAddress& address, std::uint16_t port, bool paced);

    /// It never changes, so any thread may ask.
    [[nodiscard]] std::uint16_t port() const { return port_; }

    /// Listens where the central unit now is. Unplugged, or at an address outside loopback, it cannot be reached.
    void follow_central_unit();

    void drop_clients() { server_.drop_clients(); }

private:
    asio::awaitable<void> converse(tcp::socket& client);

    SharedBus& bus_;
    bool paced_;
    tcp::socket reservation_;
    TcpServer server_;
    const std::uint16_t port_;
};

} // namespace vumo::sim
