#include "fieldapp/bus_client/server_connection.hpp"

#include <algorithm>
#include <deque>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include "bus/io/error_text.hpp"
#include "fieldapp/bus_client/io/tcp.hpp"
#include "fieldapp/bus_client/server_replies.hpp"
#include "platform/log.hpp"

namespace asio = boost::asio;
namespace http = boost::beast::http;

namespace vumo::field {
namespace {

constexpr platform::Logger logger{"field::bus_client"};

struct Exchange {
    HttpRequest request;
    /// The response's body, or what went wrong.
    std::optional<std::expected<std::string, std::string>> outcome;
    Signal ended;
    /// Its caller has stopped waiting, yet it is still sent, so its outcome is logged here.
    bool isLate = false;
};

void logFailure(const Exchange& exchange, const std::string& error) {
    logger.error("Exception while communicating with VUMO Server: {}\n {}", error, exchange.request.describe());
}

void logLateOutcome(const Exchange& exchange) {
    if (*exchange.outcome) {
        logger.info("Answered after its caller had stopped waiting\n {}", exchange.request.describe());
    } else {
        logFailure(exchange, exchange.outcome->error());
    }
}

/// Between exchanges the server has nothing to say, so anything to read is the end of the connection.
bool isStillUsable(TcpSocket& socket) {
    boost::system::error_code error;
    char byte = 0;
    socket.receive(asio::buffer(&byte, 1), TcpSocket::message_peek, error);
    return error == asio::error::would_block;
}

} // namespace

class VumoServerConnection::Client {
public:
    explicit Client(ServerInfo info) : server(std::move(info)) {}

    /// Serves the queue until it is empty. It keeps the client alive, since its callers may give up and leave.
    static Async<> serve(std::shared_ptr<Client> self) {
        while (!self->queue.empty()) {
            if (const auto exchange = self->queue.front().exchange.lock()) {
                exchange->outcome = co_await self->tryExchange(exchange->request);
                if (exchange->isLate) {
                    logLateOutcome(*exchange);
                }
                exchange->ended.fire();
            }
            self->queue.pop_front();
            self->advanced.fire();
        }
    }

    /// Whether an exchange is waiting, or running, that is to be sent even though its caller has left.
    bool holdsLateExchange() const {
        return std::ranges::any_of(queue, [](const Queued& queued) { return queued.kept != nullptr; });
    }

    void close() {
        isClosed_ = true;
        dropSocket();
    }

    const ServerInfo server;
    /// An exchange belongs to its caller, so it is gone from here when that has given up, unless it is kept.
    struct Queued {
        std::weak_ptr<Exchange> exchange;
        std::shared_ptr<Exchange> kept;
    };
    std::deque<Queued> queue;
    /// Fires whenever an exchange has left the queue.
    Signal advanced;
    /// From the start of `disconnect` on, no exchange is queued.
    bool isClosing = false;

private:
    Async<std::expected<std::string, std::string>> tryExchange(const HttpRequest& request) {
        if (isClosed_) {
            co_return std::unexpected("The client is closed");
        }
        try {
            co_await ensureConnected();
            co_return co_await exchange(request);
        } catch (const std::exception& error) {
            dropSocket();
            co_return std::unexpected(bus::error_text(error));
        }
    }

    Async<> ensureConnected() {
        if (!socket_ || !isStillUsable(*socket_)) {
            socket_.emplace(co_await asio::this_coro::executor);
            co_await connectTo(*socket_, server.socketAddr);
            socket_->non_blocking(true);
        }
    }

    Async<std::string> exchange(const HttpRequest& request) {
        http::request<http::string_body> message;
        message.method_string(request.method);
        message.target("/" + request.path);
        message.set(http::field::host, server.socketAddr);
        message.set(http::field::authorization, "Bearer " + server.authToken);
        if (!request.body.empty()) {
            message.set(http::field::content_type, "application/json");
            message.body() = request.body;
        }
        message.prepare_payload();
        co_await http::async_write(*socket_, message, asio::use_awaitable);

        boost::beast::flat_buffer buffer;
        http::response<http::string_body> response;
        co_await http::async_read(*socket_, buffer, response, asio::use_awaitable);
        if (!response.keep_alive()) {
            dropSocket();
        }
        co_return std::move(response.body());
    }

    void dropSocket() {
        if (socket_) {
            boost::system::error_code ignored;
            socket_->close(ignored);
        }
    }

    std::optional<TcpSocket> socket_;
    bool isClosed_ = false;
};

std::string HttpRequest::describe() const {
    return fmt::format("Path: {}, Method: {}, Headers: {}, Body: {}", path, method,
                       body.empty() ? "{}" : "{Content-Type: application/json}", body);
}

VumoServerConnection::VumoServerConnection(ServerInfo server) : client_(std::make_shared<Client>(std::move(server))) {}

const ServerInfo& VumoServerConnection::server() const {
    return client_->server;
}

Async<std::expected<std::string, VumoServerError>>
VumoServerConnection::fetch(HttpRequest request, std::optional<SteadyClock::duration> timeLimit, WhenLate whenLate) {
    const auto deadline = timeLimit ? SteadyClock::now() + *timeLimit : SteadyClock::time_point::max();
    const auto exchange = std::make_shared<Exchange>(std::move(request));
    if (client_->isClosing) {
        exchange->outcome = std::unexpected("The client is closed");
    } else {
        client_->queue.push_back({exchange, whenLate == WhenLate::sent ? exchange : nullptr});
        if (client_->queue.size() == 1) {
            spawn(co_await asio::this_coro::executor, Client::serve(client_));
        }
    }
    if (!exchange->outcome) {
        co_await exchange->ended.wait(deadline);
    }
    if (!exchange->outcome && whenLate == WhenLate::sent) {
        // Not a failure yet: the exchange keeps its place in the queue, and the queue logs how it ends.
        exchange->isLate = true;
        if (client_->queue.front().kept == exchange) {
            logger.warn("No answer in time; the request has gone out, and its outcome follows\n {}",
                        exchange->request.describe());
        } else {
            logger.warn("No answer in time; the request goes out once the line is free\n {}",
                        exchange->request.describe());
        }
        co_return std::unexpected(VumoServerError::vumoServerError);
    }
    auto outcome = std::move(exchange->outcome).value_or(std::unexpected("No answer in time"));
    if (!outcome) {
        logFailure(*exchange, outcome.error());
        co_return std::unexpected(VumoServerError::vumoServerError);
    }
    co_return *std::move(outcome);
}

Async<std::expected<std::vector<std::string>, VumoServerError>> VumoServerConnection::getSerialPorts() {
    const auto body = co_await fetch({.path = "serial"});
    if (auto ports = body ? parseSerialPortsReply(*body) : std::nullopt) {
        co_return *std::move(ports);
    }
    co_return std::unexpected(VumoServerError::vumoServerError);
}

Async<> VumoServerConnection::disconnect() {
    const auto client = client_;
    client->isClosing = true;
    while (client->holdsLateExchange()) {
        co_await client->advanced.wait();
    }
    client->close();
}

} // namespace vumo::field
