#include "server/http/agent_session.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/log.hpp"
#include "server/agent/agent.hpp"
#include "server/agent/messages/client_message.hpp"
#include "server/agent/messages/state_json.hpp"
#include "server/http/echoing_close.hpp"

namespace vumo::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

constexpr platform::Logger logger{"vumo_server::ws"};

constexpr auto as_values = asio::as_tuple(asio::use_awaitable);
constexpr std::size_t message_limit = 64 * 1024;
constexpr auto heartbeat_limit = std::chrono::seconds(10);

/// Missing states is normal for a client; missing more than this many in a row is worth a warning.
constexpr std::size_t tolerated_lag = 100;

/// Three loops share a session, so that none holds up another: one receives, one sends and one keeps time.
class AgentSession : public std::enable_shared_from_this<AgentSession> {
public:
    AgentSession(asio::ip::tcp::socket socket, ConnectionAddress connection, ServerContext& context)
        : context_(context), connection_(std::move(connection)), socket_(std::move(socket)) {
        socket_.read_message_max(message_limit);
        socket_.auto_fragment(false);
        socket_.control_callback([this](websocket::frame_type type, beast::string_view) { take_control_frame(type); });
    }

    Async<> run(const UpgradeRequest& upgrade) {
        if (const auto [error] = co_await socket_.async_accept(upgrade, as_values); !error) {
            last_heartbeat_ = context_.settings.clock();
            spawn(&AgentSession::send_loop);
            spawn(&AgentSession::time_loop);
            co_await receive_loop();
        }
    }

private:
    void spawn(Async<> (AgentSession::*loop)()) {
        asio::co_spawn(
            socket_.get_executor(), [self = shared_from_this(), loop] { return (*self.*loop)(); }, asio::detached);
    }

    Async<> receive_loop() {
        beast::flat_buffer message;
        while (!closing_) {
            message.clear();
            const auto [error, length] = co_await socket_.async_read(message, as_values);
            if (error || closing_) {
                report(error);
                break;
            }
            const std::string_view text{static_cast<const char*>(message.data().data()), message.size()};
            if (agent_) {
                take_command(text);
            } else {
                authenticate(text);
            }
        }
        close();
        end_loop();
    }

    void report(const beast::error_code& error) const {
        const bool is_protocol_error =
            error == websocket::condition::protocol_violation || error == websocket::error::message_too_big;
        if (agent_ && is_protocol_error) {
            logger.error("Ws recieved error: {}", error.message());
        }
    }

    /// The WebSocket layer answers pings and the client's close frame by itself; the answer to the latter carries the
    /// client's status and reason. Until the token has come, a ping buys no time: pinging alone must not hold a socket
    /// open.
    void take_control_frame(websocket::frame_type type) {
        if (agent_) {
            last_heartbeat_ = context_.settings.clock();
        }
        if (type == websocket::frame_type::close) {
            socket_.next_layer().echo_close(close_payload(socket_.reason()));
        }
        if (type == websocket::frame_type::close || (type == websocket::frame_type::pong && !agent_)) {
            close();
        }
    }

    static std::string close_payload(const websocket::close_reason& reason) {
        if (reason.code == websocket::close_code::none) {
            return {};
        }
        return std::string{static_cast<char>(reason.code >> 8), static_cast<char>(reason.code & 0xFF)} +
               std::string(reason.reason.data(), reason.reason.size());
    }

    void authenticate(std::string_view text) {
        if (!socket_.got_text()) {
            return close();
        }
        const auto message = deserialize_auth_or_agent_command(text);
        const auto* credentials = message ? std::get_if<Authenticate>(&*message) : nullptr;
        if (!credentials) {
            logger.error("Unauthenticated request; closing ws");
            return close();
        }
        if (!context_.token.matches(credentials->token)) {
            logger.error("Invalid auth token; closing ws");
            return close();
        }
        join_agent();
    }

    void join_agent() {
        agent_ = context_.state.get_or_create_agent(connection_);
        client_id_ = agent_->connect([session = weak_from_this()] {
            if (const auto self = session.lock()) {
                ++self->unsent_states_;
                self->work_to_send_.cancel();
            }
        });
        initial_reply_due_ = true;
        last_heartbeat_ = context_.settings.clock();
        tick_.cancel();
    }

    void take_command(std::string_view text) {
        if (!socket_.got_text()) {
            return logger.error("No support for binary messages");
        }
        auto message = deserialize_auth_or_agent_command(text);
        if (!message) {
            logger.error("Invalid request: {}", message.error());
        } else if (auto* command = std::get_if<SetActiveDataPoints>(&*message)) {
            agent_->set_active_data_points(client_id_, std::move(command->active_data_points));
        }
    }

    Async<> send_loop() {
        while (!closing_) {
            if (agent_ && agent_->has_ended()) {
                close();
            } else if (std::exchange(initial_reply_due_, false)) {
                co_await send(std::make_shared<const std::string>(initial_reply_json(client_id_)));
            } else if (std::exchange(ping_due_, false)) {
                co_await socket_.async_ping({}, as_values);
            } else if (const auto states = std::exchange(unsent_states_, 0); states > 0) {
                if (states > tolerated_lag) {
                    logger.warn("ws receiver lagged by {} messages; draining to latest", states - tolerated_lag);
                }
                co_await send(agent_->state());
            } else {
                co_await work_to_send_.async_wait(as_values);
            }
        }
        if (socket_.is_open()) {
            co_await socket_.async_close({}, as_values);
        }
        end_loop();
    }

    void end_loop() {
        if (--loops_on_socket_ == 0) {
            tick_.cancel();
        }
    }

    Async<> send(std::shared_ptr<const std::string> text) {
        if (const auto [error, length] = co_await socket_.async_write(asio::buffer(*text), as_values); error) {
            close();
        }
    }

    /// A client that never sends its token is timed from the upgrade, like one that stops answering pings, so that
    /// silent sockets cannot pile up. Authentication cuts the tick short, so that the first ping goes out at once.
    Async<> time_loop() {
        while (!closing_) {
            beat();
            tick_.expires_after(context_.settings.heartbeat_period);
            if (!closing_) {
                co_await tick_.async_wait(as_values);
            }
        }
        // A client that neither reads nor answers the close frame, or is stuck in the middle of one of its own, is
        // cut off a heartbeat later.
        if (loops_on_socket_ > 0) {
            tick_.expires_after(context_.settings.heartbeat_period);
            co_await tick_.async_wait(as_values);
        }
        beast::error_code ignored;
        socket_.next_layer().next_layer().close(ignored);
    }

    void beat() {
        if (context_.settings.clock() - last_heartbeat_ > heartbeat_limit) {
            logger.error("Client has not sent heartbeat in over 10s; disconnecting");
            return close();
        }
        // Before the token a pong would end the session, and a browser answers every ping.
        if (agent_) {
            ping_due_ = true;
            work_to_send_.cancel();
        }
    }

    /// Leaves the agent at once, however long the client then takes to acknowledge.
    void close() {
        if (std::exchange(closing_, true)) {
            return;
        }
        if (const auto agent = std::exchange(agent_, nullptr)) {
            agent->client_left(client_id_);
        }
        work_to_send_.cancel();
        tick_.cancel();
    }

    ServerContext& context_;
    ConnectionAddress connection_;
    websocket::stream<EchoingCloseSocket, /*deflateSupported=*/false> socket_;

    /// Never expires: cancelling it wakes the send loop.
    asio::steady_timer work_to_send_{socket_.get_executor(), asio::steady_timer::time_point::max()};
    asio::steady_timer tick_{socket_.get_executor(), asio::steady_timer::time_point::max()};

    /// Set from authentication until closing.
    std::shared_ptr<Agent> agent_;
    ClientId client_id_ = 0;
    bus::Instant last_heartbeat_;
    std::size_t unsent_states_ = 0;
    int loops_on_socket_ = 2;
    bool initial_reply_due_ = false;
    bool ping_due_ = false;
    bool closing_ = false;
};

} // namespace

Async<> run_agent_session(asio::ip::tcp::socket socket, UpgradeRequest upgrade, ConnectionAddress connection,
                          ServerContext& context) {
    const auto session = std::make_shared<AgentSession>(std::move(socket), std::move(connection), context);
    co_await session->run(upgrade);
}

} // namespace vumo::server
