#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace vumo::sim {

namespace asio = boost::asio;
using asio::ip::tcp;

/// A program that a test starts must not hold our ports open.
void keep_from_children(int descriptor);

/// Accepts clients and runs a conversation with each. Used on the simulator's thread only.
class TcpServer {
public:
    /// An exception ends the conversation and closes its connection.
    using Conversation = std::function<asio::awaitable<void>(tcp::socket&)>;

    TcpServer(asio::io_context& io, Conversation conversation) : io_(io), conversation_(std::move(conversation)) {}

    /// Gives the port. Throws `std::runtime_error`.
    std::uint16_t listen(const tcp::endpoint& endpoint);
    void stop_listening();

    /// Closes the connections that are open now, at once or after a while.
    void drop_clients();
    void drop_clients_after(std::chrono::milliseconds time);

private:
    using Clients = std::vector<std::weak_ptr<tcp::socket>>;

    asio::awaitable<void> accept(std::shared_ptr<tcp::acceptor> acceptor);
    asio::awaitable<void> serve(std::shared_ptr<tcp::socket> client);
    static void close(const Clients& clients);

    asio::io_context& io_;
    Conversation conversation_;
    std::shared_ptr<tcp::acceptor> acceptor_;
    Clients clients_;
};

} // namespace vumo::sim
