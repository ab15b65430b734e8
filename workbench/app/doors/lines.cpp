#include "workbench/app/doors/lines.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include "platform/text.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {

namespace asio = boost::asio;

constexpr auto as_values = asio::as_tuple(asio::use_awaitable);

bus::Async<std::optional<std::string>> LineStream::read_bytes(std::size_t count) {
    std::string bytes(count, '\0');
    const auto [error, length] = co_await asio::async_read(socket_, asio::buffer(bytes), as_values);
    co_return error ? std::nullopt : std::optional(std::move(bytes));
}

bus::Async<std::expected<std::optional<std::string>, std::string>> LineStream::read_line() {
    if (ended_) {
        co_return std::nullopt;
    }
    const auto [error, length] =
        co_await asio::async_read_until(socket_, asio::dynamic_buffer(received_, longest_line), '\n', as_values);
    std::string line;
    if (!error) {
        line = received_.substr(0, length - 1);
        received_.erase(0, length);
        if (line.ends_with('\r')) {
            line.pop_back();
        }
    } else if (error != asio::error::eof) {
        co_return std::unexpected(error == asio::error::not_found ? "line too long" : error.message());
    } else if (received_.empty()) {
        co_return std::nullopt;
    } else {
        line = std::exchange(received_, {});
        ended_ = true;
    }
    if (!platform::is_utf8(line)) {
        co_return std::unexpected(std::string(invalid_utf8_text));
    }
    co_return line;
}

bus::Async<bool> LineStream::write_line(std::string line) {
    line += '\n';
    const auto [error, length] = co_await asio::async_write(socket_, asio::buffer(line), as_values);
    co_return !error;
}

} // namespace vumo::studio
