#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/descriptor.hpp"

namespace vumo::server {

struct HttpAnswer {
    int status = 0;
    std::map<std::string, std::string> headers; ///< By lower-case name.
    std::string body;
};

struct Frame {
    enum Opcode : std::uint8_t { Text = 1, Binary = 2, Reserved = 3, Close = 8, Ping = 9, Pong = 10 };

    Opcode opcode = Text;
    std::string payload;

    bool operator==(const Frame&) const = default;
};

/// A blocking connection to the server that sends exactly what it is told, well-formed or not, and answers nothing by
/// itself. Waiting in vain throws.
class Client {
public:
    explicit Client(std::uint16_t port);

    void send(std::string_view bytes);
    void send(const Frame& frame);

    /// Leaves a body of unknown length unread.
    HttpAnswer read_answer();

    /// One piece of a chunked body; the last is empty.
    std::string read_chunk();

    Frame read_frame();

    /// Whether the server has closed the connection without sending anything more.
    bool is_at_end();

    /// Whether the server sends something, or closes the connection, before the time is up.
    bool has_bytes_within(std::chrono::milliseconds time);

private:
    bool receive();
    std::string take(std::size_t count);
    std::string take_line();

    platform::Descriptor socket_;
    std::string received_;
};

} // namespace vumo::server
