#include "simulator/links/tcp_server.hpp"

#include <stdexcept>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <fcntl.h>
#include <fmt/core.h>

namespace vumo::sim {

void keep_from_children(int descriptor) {
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

std::uint16_t TcpServer::listen(const tcp::endpoint& endpoint) {
    stop_listening();
    try {
        acceptor_ = std::make_shared<tcp::acceptor>(io_, endpoint);
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error{fmt::format("Cannot listen on {}:{}: {}", endpoint.address().to_string(),
                                             endpoint.port(), error.code().message())};
    }
    keep_from_children(acceptor_->native_handle());
    asio::co_spawn(io_, accept(acceptor_), asio::detached);
    return acceptor_->local_endpoint().port();
}

void TcpServer::stop_listening() {
    if (const auto acceptor = std::exchange(acceptor_, nullptr)) {
        acceptor->close();
    }
}

asio::awaitable<void> TcpServer::accept(std::shared_ptr<tcp::acceptor> acceptor) {
    while (acceptor->is_open()) {
        const auto client = std::make_shared<tcp::socket>(io_);
        boost::system::error_code error;
        co_await acceptor->async_accept(*client, asio::redirect_error(asio::use_awaitable, error));
        if (!error) {
            keep_from_children(client->native_handle());
            std::erase_if(clients_, [](const auto& other) { return other.expired(); });
            clients_.push_back(client);
            asio::co_spawn(io_, serve(client), asio::detached);
        }
    }
}

asio::awaitable<void> TcpServer::serve(std::shared_ptr<tcp::socket> client) {
    client->set_option(tcp::no_delay{true});
    co_await conversation_(*client);
}

void TcpServer::close(const Clients& clients) {
    for (const auto& weak : clients) {
        if (const auto client = weak.lock()) {
            boost::system::error_code ignored;
            client->close(ignored);
        }
    }
}

void TcpServer::drop_clients() {
    close(clients_);
}

void TcpServer::drop_clients_after(std::chrono::milliseconds time) {
    const auto timer = std::make_shared<asio::steady_timer>(io_, time);
    timer->async_wait([timer, clients = clients_](boost::system::error_code) { close(clients); });
}

} // namespace vumo::sim
