#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>

namespace vumo::server {

/// The TCP socket under a WebSocket, which can answer a client's Close frame with the client's own status and reason.
/// The WebSocket layer answers a Close frame by itself, with the status alone, and must not be asked to send another:
/// so its answer is replaced on the way out.
class EchoingCloseSocket {
public:
    using executor_type = boost::asio::ip::tcp::socket::executor_type;
    using next_layer_type = boost::asio::ip::tcp::socket;

    explicit EchoingCloseSocket(boost::asio::ip::tcp::socket socket) : socket_(std::move(socket)) {}

    next_layer_type& next_layer() { return socket_; }
    executor_type get_executor() { return socket_.get_executor(); }

    /// The next Close frame sent carries `payload`: the status code and the reason as the client sent them, or nothing.
    void echo_close(std::string payload) { echo_ = std::move(payload); }

    template <typename Buffers, typename Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        return socket_.async_read_some(buffers, std::forward<Token>(token));
    }

    template <typename Buffers, typename Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::system::error_code, std::size_t)>(
            [this](auto handler, const Buffers& buffers) {
                if (!echo_ || !is_answer_to_close(buffers)) {
                    return socket_.async_write_some(buffers, std::move(handler));
                }
                const auto frame = std::make_shared<std::string>(close_frame(*std::exchange(echo_, std::nullopt)));
                const auto replaced = boost::asio::buffer_size(buffers);
                const auto executor = boost::asio::get_associated_executor(handler, socket_.get_executor());
                boost::asio::async_write(
                    socket_, boost::asio::buffer(*frame),
                    boost::asio::bind_executor(executor, [frame, replaced, handler = std::move(handler)](
                                                             boost::system::error_code error, std::size_t) mutable {
                        std::move(handler)(error, error ? 0 : replaced);
                    }));
            },
            token, buffers);
    }

private:
    static constexpr unsigned char close_opcode = 0x88;
    static constexpr std::size_t status_length = 2;

    /// The WebSocket layer's own answer: one unmasked Close frame with a status code and no reason.
    template <typename Buffers>
    static bool is_answer_to_close(const Buffers& buffers) {
        std::array<unsigned char, 2 + status_length> frame{};
        return boost::asio::buffer_size(buffers) == frame.size() &&
               boost::asio::buffer_copy(boost::asio::buffer(frame), buffers) == frame.size() &&
               frame[0] == close_opcode && frame[1] == status_length;
    }

    static std::string close_frame(const std::string& payload) {
        return std::string{static_cast<char>(close_opcode), static_cast<char>(payload.size())} + payload;
    }

    boost::asio::ip::tcp::socket socket_;
    std::optional<std::string> echo_;
};

inline void teardown(boost::beast::role_type role, EchoingCloseSocket& socket, boost::system::error_code& error) {
    boost::beast::websocket::teardown(role, socket.next_layer(), error);
}

template <typename Handler>
void async_teardown(boost::beast::role_type role, EchoingCloseSocket& socket, Handler&& handler) {
    boost::beast::websocket::async_teardown(role, socket.next_layer(), std::forward<Handler>(handler));
}

} // namespace vumo::server
