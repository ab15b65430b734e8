#include "workbench/app/doors/cli_server.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/log.hpp"
#include "platform/settings/product_settings.hpp"
#include "workbench/app/doors/cli_connection.hpp"
#include "workbench/app/logs.hpp"

namespace vumo::studio {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

constexpr platform::Logger logger{"vumo_studio_lib::cli_server"};

constexpr std::size_t greeting_length = 17;

std::string address_text(const tcp::endpoint& endpoint) {
    return fmt::format("{}:{}", endpoint.address().to_string(), endpoint.port());
}

platform::TcpEndpoint tcp_endpoint(const tcp::endpoint& endpoint) {
    const auto address = endpoint.address();
    const auto as_v6 =
        address.is_v4() ? asio::ip::make_address_v6(asio::ip::v4_mapped, address.to_v4()) : address.to_v6();
    return {as_v6.to_bytes(), endpoint.port()};
}

std::unexpected<std::string> not_started(std::string_view reason) {
    return std::unexpected(fmt::format("The command server could not be started: {}", reason));
}

} // namespace

/// One run of the server. Its clients keep it alive, since they may outlast it.
class CliServer::Listener : public std::enable_shared_from_this<Listener> {
public:
    /// Throws when the port cannot be had.
    Listener(const bus::Executor& executor, CommandHost& host, std::string greeting, PeerOwner peer_owner,
             ConnectionLimits waiting)
        : acceptor_(executor, {asio::ip::address_v4::loopback(), 0}),
          address_(address_text(acceptor_.local_endpoint())),
          first_client_timer_(executor),
          host_(host),
          greeting_(std::move(greeting)),
          peer_owner_(std::move(peer_owner)),
          waiting_(executor, waiting.count, waiting.time) {}

    void run(std::chrono::milliseconds first_client_timeout) {
        logger.info("Starting CLI server on: {}", address_);
        first_client_timer_.expires_after(first_client_timeout);
        first_client_timer_.async_wait([self = shared_from_this()](boost::system::error_code cancelled) {
            if (!cancelled && self->connection_count_ == 0) {
                self->shut_down("no connections within timeout");
            }
        });
        asio::co_spawn(acceptor_.get_executor(), accept_loop(shared_from_this()),
                       [self = shared_from_this()](const std::exception_ptr& exception) {
                           if (exception) {
                               log_failed_task("The command server", exception);
                               self->end();
                           }
                       });
    }

    void close() {
        acceptor_.close();
        first_client_timer_.cancel();
    }

    bool is_open() const { return acceptor_.is_open(); }
    const std::string& address() const { return address_; }

private:
    Async<> accept_loop(std::shared_ptr<Listener> self) {
        while (is_open()) {
            tcp::endpoint peer;
            auto [error, socket] = co_await acceptor_.async_accept(peer, asio::as_tuple(asio::use_awaitable));
            if (!is_open()) {
                break;
            }
            if (error) {
                logger.error("Failed to accept new listener");
                end();
                break;
            }
            logger.trace("{} connected to CLI server", address_text(peer));
            first_client_timer_.cancel();
            ++connection_count_;
            // Looked up at once, while the far end is surely still there.
            CliClient client{address_text(peer), owner_of(peer, socket)};
            asio::co_spawn(
                acceptor_.get_executor(),
                handle_cli_connection(LineStream(std::move(socket)), std::move(client), greeting_, host_, waiting_),
                [self](const std::exception_ptr& exception) {
                    if (exception) {
                        log_failed_task("A command-server connection", exception);
                    }
                    self->connection_closed();
                });
        }
    }

    std::optional<platform::UserId> owner_of(const tcp::endpoint& peer, const tcp::socket& socket) const {
        boost::system::error_code error;
        const auto own = socket.local_endpoint(error);
        return error ? std::nullopt : peer_owner_(tcp_endpoint(peer), tcp_endpoint(own));
    }

    void connection_closed() {
        if (--connection_count_ == 0) {
            shut_down("last connection closed");
        }
    }

    void shut_down(std::string_view reason) {
        if (is_open()) {
            logger.info("CLI server shutting down ({})", reason);
            end();
        }
    }

    /// Its clients are served on.
    void end() {
        close();
        host_.apply_exit_rule();
    }

    tcp::acceptor acceptor_;
    std::string address_;
    asio::steady_timer first_client_timer_;
    CommandHost& host_;
    std::string greeting_;
    PeerOwner peer_owner_;
    /// Connections until their greeting is in.
    bus::WaitingRoom waiting_;
    std::size_t connection_count_ = 0;
};

CliServer::CliServer(bus::Executor executor, CommandHost& host, std::chrono::milliseconds first_client_timeout,
                     PeerOwner peer_owner, ConnectionLimits waiting)
    : executor_(std::move(executor)),
      host_(host),
      first_client_timeout_(first_client_timeout),
      peer_owner_(std::move(peer_owner)),
      waiting_(waiting) {}

std::expected<std::string, std::string> CliServer::start() {
    if (is_running()) {
        return listener_->address();
    }
    auto greeting = platform::product_setting("CommandGreeting");
    if (greeting.size() != greeting_length) {
        const auto reason = fmt::format("the product setting CommandGreeting must be {} bytes long", greeting_length);
        logger.error("Failed to start CLI server: {}", reason);
        return not_started(reason);
    }
    try {
        listener_ = std::make_shared<Listener>(executor_, host_, std::move(greeting), peer_owner_, waiting_);
    } catch (const boost::system::system_error& error) {
        logger.error("Failed to bind CLI server to 127.0.0.1:0. Error: {}", error.code().message());
        return not_started(error.code().message());
    }
    listener_->run(first_client_timeout_);
    return listener_->address();
}

void CliServer::stop() {
    if (const auto stopped = std::exchange(listener_, nullptr)) {
        stopped->close();
    }
}

bool CliServer::is_running() const {
    return listener_ && listener_->is_open();
}

} // namespace vumo::studio
