#include "server/http/http_connection.hpp"

#include <limits>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <sys/socket.h>

#include "platform/log.hpp"
#include "server/api/api.hpp"
#include "server/api/cors.hpp"
#include "server/http/agent_session.hpp"
#include "server/http/watchdog.hpp"
#include "server/server.hpp"

namespace vumo::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;

constexpr platform::Logger logger{"vumo_server"};
constexpr platform::Logger request_logger{request_log_target};

constexpr auto as_values = asio::as_tuple(asio::use_awaitable);
constexpr std::uint32_t head_limit = 32 * 1024;
constexpr std::size_t usual_answer_length = 512;
constexpr unsigned http_1_1 = 11;

/// Counts a connection for as long as it lasts, however it ends.
class Counted {
public:
    explicit Counted(std::size_t& count) : count_(count) { ++count_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --count_; }

private:
    std::size_t& count_;
};

class HttpConnection {
public:
    HttpConnection(asio::ip::tcp::socket socket, ServerContext& context)
        : context_(context), api_(context.state, context.token), socket_(std::move(socket)) {
        beast::error_code ignored;
        socket_.set_option(asio::ip::tcp::no_delay{true}, ignored);
        client_ = socket_.remote_endpoint(ignored).address().to_string();
    }

    Async<> run() {
        const Counted counted{context_.open_connections};
        while (keep_alive_) {
            if (const auto error = co_await read_request()) {
                co_await refuse_unreadable(error);
                break;
            }
            watchdog_->stop();
            ++context_.open_requests;
            auto reply = co_await api_.handle(request_);
            if (auto* response = std::get_if<Response>(&reply)) {
                co_await send_response(std::move(*response));
            } else if (auto* events = std::get_if<ProgressEventStream>(&reply)) {
                co_await send_events(*events);
            }
            --context_.open_requests;
            if (auto* upgrade = std::get_if<AgentUpgrade>(&reply)) {
                log_request(Status::SwitchingProtocols, 0);
                co_return co_await run_agent_session(std::move(socket_), parser_->release(),
                                                     std::move(upgrade->connection), context_);
            }
        }
        co_await close_gently();
    }

private:
    Async<beast::error_code> read_request() {
        request_ = {};
        parser_.emplace();
        parser_->header_limit(head_limit);
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        watchdog_->restart();
        // A connection that has been answered waits for its next request as a new one does, or a crowd of clients
        // that each ask once and then keep quiet would hold every connection that the server takes.
        waiting_.emplace(context_.waiting_room, [this] {
            beast::error_code ignored;
            socket_.close(ignored);
        });
        auto [error, length] = co_await http::async_read_header(socket_, buffer_, *parser_, as_values);
        if (error) {
            co_return error;
        }
        waiting_.reset();
        started_ = Clock::now();
        const auto& message = parser_->get();
        request_.method = message.method_string();
        request_.target = message.target();
        request_.headers.reserve(std::distance(message.begin(), message.end()));
        for (const auto& field : message) {
            request_.headers.push_back({field.name_string(), field.value()});
        }
        if (!parser_->is_done()) {
            error = co_await read_body();
        }
        // An unread body stands between this request and the next.
        keep_alive_ = parser_->is_done() && message.keep_alive() && message.version() >= http_1_1;
        co_return error;
    }

    Async<beast::error_code> read_body() {
        const auto limit = api_.body_limit(request_);
        request_.body_length = parser_->content_length().value_or(0);
        if (request_.body_length > limit) {
            co_return beast::error_code{};
        }
        if (beast::iequals(request_.header("Expect").value_or(""), "100-continue")) {
            co_await send("HTTP/1.1 100 Continue\r\n\r\n");
        }
        parser_->body_limit(limit);
        watchdog_->restart();
        const auto [error, length] = co_await http::async_read(socket_, buffer_, *parser_, as_values);
        if (error == http::error::body_limit) {
            request_.body_length = limit + 1;
            co_return beast::error_code{};
        }
        request_.body = parser_->get().body();
        request_.body_length = request_.body.size();
        co_return error;
    }

    /// A client that has left or has run out of time gets no answer.
    Async<> refuse_unreadable(beast::error_code error) {
        keep_alive_ = false;
        const bool is_malformed = error.category() == make_error_code(http::error::bad_method).category() &&
                                  error != http::error::end_of_stream && error != http::error::partial_message;
        if (is_malformed) {
            started_ = Clock::now();
            const auto status = error == http::error::header_limit ? Status::HeadersTooLarge : Status::BadRequest;
            co_await send_response(plain_text_response(status, "Malformed request: " + error.message()));
        }
    }

    Async<> send_response(Response response) {
        const auto length = std::to_string(response.body.size());
        if (response.status != Status::NoContent) {
            response.headers.push_back({"Content-Length", length});
        }
        co_await send(head_text(response.status, std::move(response.headers)) + response.body);
        log_request(response.status, response.body.size());
    }

    /// Pulls: one write on the bus, one event sent, and the next write only if the client is still there.
    Async<> send_events(ProgressEventStream& events) {
        const bool chunked = parser_->get().version() >= http_1_1;
        std::vector<Header> headers = {{"Content-Type", "text/event-stream"}, {"Content-Encoding", "identity"}};
        if (chunked) {
            headers.push_back({"Transfer-Encoding", "chunked"});
        }
        const auto piece = [chunked](const std::string& text) {
            return chunked ? fmt::format("{:x}\r\n{}\r\n", text.size(), text) : text;
        };
        std::size_t length = 0;
        try {
            bool sent = co_await send(head_text(Status::Ok, std::move(headers)));
            while (sent && !events.has_ended() && !has_client_left()) {
                const auto event = co_await events.next_event();
                length += event.size();
                sent = co_await send(piece(event));
            }
        } catch (const HandlerEnded& failure) {
            logger.error("Upload stopped: {}", failure.what());
        }
        if (events.has_ended()) {
            co_await send(piece(""));
        } else {
            keep_alive_ = false;
        }
        log_request(Status::Ok, length);
    }

    /// Sending would tell too, but only one event later.
    bool has_client_left() {
        char next = 0;
        const auto received = ::recv(socket_.native_handle(), &next, 1, MSG_PEEK | MSG_DONTWAIT);
        return received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR);
    }

    std::string head_text(Status status, std::vector<Header> headers) {
        keep_alive_ = keep_alive_ && !context_.is_stopping;
        if (!keep_alive_) {
            headers.push_back({"Connection", "close"});
        }
        cors::add_headers(request_, headers);
        const auto code = std::to_underlying(status);
        auto text =
            fmt::format("HTTP/1.1 {} {}\r\n", code, std::string_view{http::obsolete_reason(http::int_to_status(code))});
        text.reserve(usual_answer_length);
        for (const auto& [name, value] : headers) {
            text.append(name).append(": ").append(value).append("\r\n");
        }
        return text += "\r\n";
    }

    Async<bool> send(std::string text) {
        watchdog_->restart();
        const auto [error, length] = co_await asio::async_write(socket_, asio::buffer(text), as_values);
        watchdog_->stop();
        keep_alive_ = keep_alive_ && !error;
        co_return !error;
    }

    /// Closing with bytes unread would reset the connection, and could destroy the answer before the client has it.
    Async<> close_gently() {
        beast::error_code error;
        socket_.shutdown(asio::socket_base::shutdown_send, error);
        watchdog_->restart();
        buffer_.clear();
        while (!error) {
            error = std::get<0>(co_await socket_.async_read_some(buffer_.prepare(head_limit), as_values));
        }
    }

    void log_request(Status status, std::size_t body_length) const {
        const auto version = parser_->get().version();
        request_logger.info(R"({} "{} {} HTTP/{}.{}" {} {} "{}" "{}" {:.6f})", client_, request_.method,
                            request_.target, version / 10, version % 10, std::to_underlying(status), body_length,
                            request_.header("Referer").value_or("-"), request_.header("User-Agent").value_or("-"),
                            std::chrono::duration<double>(Clock::now() - started_).count());
    }

    ServerContext& context_;
    Api api_;
    asio::ip::tcp::socket socket_;
    std::shared_ptr<Watchdog> watchdog_ = std::make_shared<Watchdog>(socket_, context_.settings.client_timeout);
    beast::flat_buffer buffer_{head_limit};
    std::string client_;
    std::optional<http::request_parser<http::string_body>> parser_;
    /// Until a request's head is in.
    std::optional<bus::WaitingRoom::Seat> waiting_;
    Request request_; ///< Refers to the parser's message.
    Clock::time_point started_;
    bool keep_alive_ = true;
};

} // namespace

Async<> serve_http(asio::ip::tcp::socket socket, ServerContext& context) {
    HttpConnection connection{std::move(socket), context};
    co_await connection.run();
}

} // namespace vumo::server
