#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "bus/io/clock.hpp"

namespace vumo::server {

/// Closes a socket whose client takes too long. Starting and stopping only move a deadline, which the one timer looks
/// at when it next expires: a timer for each read and write would cost a good part of a cached answer's time.
class Watchdog : public std::enable_shared_from_this<Watchdog> {
public:
    /// The socket must outlive the watchdog.
    Watchdog(boost::asio::ip::tcp::socket& socket, bus::Duration timeout)
        : socket_(socket), timeout_(timeout), timer_(socket.get_executor()) {}

    void restart() {
        deadline_ = std::chrono::steady_clock::now() + timeout_;
        if (!std::exchange(waiting_, true)) {
            wait();
        }
    }

    void stop() { deadline_.reset(); }

private:
    void wait() {
        timer_.expires_at(*deadline_);
        timer_.async_wait([watchdog = weak_from_this()](boost::system::error_code) {
            if (const auto self = watchdog.lock()) {
                self->check();
            }
        });
    }

    void check() {
        waiting_ = deadline_ && *deadline_ > std::chrono::steady_clock::now();
        if (waiting_) {
            wait();
        } else if (deadline_) {
            boost::system::error_code ignored;
            socket_.close(ignored);
        }
    }

    boost::asio::ip::tcp::socket& socket_;
    bus::Duration timeout_;
    boost::asio::steady_timer timer_;
    std::optional<bus::Instant> deadline_;
    bool waiting_ = false;
};

} // namespace vumo::server
