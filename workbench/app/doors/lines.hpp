#pragma once

#include <expected>
#include <optional>
#include <string>

#include <boost/asio/generic/stream_protocol.hpp>

#include "bus/async.hpp"

namespace vumo::studio {

/// Far above any command line that an operating system would pass.
inline constexpr std::size_t longest_line = 4 * 1024 * 1024;

/// A connection that carries lines of UTF-8.
class LineStream {
public:
    using Socket = boost::asio::generic::stream_protocol::socket;

    explicit LineStream(Socket socket) : socket_(std::move(socket)) {}

    /// Exactly `count` bytes; only for what comes before the first line.
    bus::Async<std::optional<std::string>> read_bytes(std::size_t count);

    /// The next line without its LF or CR LF; the last one needs neither. Nothing at the end of the stream.
    bus::Async<std::expected<std::optional<std::string>, std::string>> read_line();

    /// Appends the LF. False when the line could not be sent.
    bus::Async<bool> write_line(std::string line);

    /// Ends what is being read or written, which then fails.
    void close() {
        boost::system::error_code ignored;
        socket_.close(ignored);
    }

private:
    Socket socket_;
    std::string received_;
    /// Asio reports the end of a stream once; a further read would wait for ever.
    bool ended_ = false;
};

} // namespace vumo::studio
