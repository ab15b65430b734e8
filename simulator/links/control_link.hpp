#pragma once

#include "simulator/links/tcp_server.hpp"

namespace vumo::sim {

class Simulator;

/// The control channel on 127.0.0.1: a command to a line, answered by its output and a last line "ok" or "error: …".
class ControlLink {
public:
    ControlLink(asio::io_context& io, Simulator& simulator, std::uint16_t port);

    [[nodiscard]] std::uint16_t port() const { return port_; }

private:
    asio::awaitable<void> converse(tcp::socket& client);

    Simulator& simulator_;
    TcpServer server_;
    const std::uint16_t port_;
};

} // namespace vumo::sim
