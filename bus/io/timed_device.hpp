#pragma once

#include <memory>
#include <utility>

#include <boost/asio/buffer.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "bus/io/stream.hpp"

namespace vumo::bus {

/// Puts time limits on the operations of an Asio socket or descriptor, which must be in non-blocking mode.
template <typename Device>
class TimedDevice {
public:
    explicit TimedDevice(const Executor& executor) : state_(std::make_shared<State>(executor)) {}

    Device& device() { return state_->device; }

    /// Cancels the device's operations when the time is up. It is called off when it goes out of scope.
    class Alarm;
    [[nodiscard]] Alarm alarm_in(Duration timeout) { return Alarm(state_, timeout); }

    Async<IoResult<void>> write(ByteView bytes, Duration timeout) {
        // A message nearly always fits into the system's buffer, and then there is nothing to wait for.
        boost::system::error_code error;
        bytes = bytes.subspan(device().write_some(boost::asio::buffer(bytes.data(), bytes.size()), error));
        if (error && error != boost::asio::error::would_block) {
            co_return failure(error);
        }
        if (bytes.empty()) {
            co_return IoResult<void>{};
        }
        const auto alarm = alarm_in(timeout);
        while (!bytes.empty() && !alarm.is_due()) {
            bytes = bytes.subspan(
                co_await device().async_write_some(boost::asio::buffer(bytes.data(), bytes.size()), awaiting(error)));
            if (error) {
                co_return failure(error);
            }
        }
        co_return bytes.empty() ? IoResult<void>{} : std::unexpected(make_error_code(StreamError::TimeIsUp));
    }

    Async<IoResult<std::size_t>> read_some(std::span<std::uint8_t> bytes, Duration timeout) {
        const auto buffer = boost::asio::buffer(bytes.data(), bytes.size());
        const auto alarm = alarm_in(timeout);
        boost::system::error_code error;
        auto count = co_await device().async_read_some(buffer, awaiting(error));
        if (error == boost::asio::error::operation_aborted) {
            // On a busy thread the alarm can be served before bytes that came in time.
            count = device().read_some(buffer, error);
        }
        if (error) {
            co_return failure(error);
        }
        co_return count;
    }

    IoResult<std::size_t> read_arrived(std::span<std::uint8_t> bytes) {
        boost::system::error_code error;
        const auto count = device().read_some(boost::asio::buffer(bytes.data(), bytes.size()), error);
        if (error == boost::asio::error::would_block) {
            return 0;
        }
        if (error) {
            return failure(error);
        }
        return count;
    }

    /// A completion token that stores the error instead of throwing it.
    static auto awaiting(boost::system::error_code& error) {
        return boost::asio::redirect_error(boost::asio::use_awaitable, error);
    }

    static std::unexpected<std::error_code> failure(boost::system::error_code error) {
        if (error == boost::asio::error::operation_aborted || error == boost::asio::error::would_block) {
            return std::unexpected(make_error_code(StreamError::TimeIsUp));
        }
        if (error == boost::asio::error::eof) {
            return std::unexpected(make_error_code(StreamError::EndOfStream));
        }
        return std::unexpected<std::error_code>(error);
    }

private:
    struct State {
        explicit State(const Executor& executor) : device(executor), timer(executor) {}

        bool is_due() const { return timer.expiry() <= std::chrono::steady_clock::now(); }

        Device device;
        boost::asio::steady_timer timer;
    };

    std::shared_ptr<State> state_;
};

template <typename Device>
class TimedDevice<Device>::Alarm {
public:
    Alarm(const std::shared_ptr<State>& state, Duration timeout) : state_(state) {
        state->timer.expires_after(timeout);
        // Once the timer has expired its handler runs in any case: perhaps in a later operation, or after the last.
        state->timer.async_wait([weak = state_](boost::system::error_code error) {
            if (const auto alive = weak.lock(); alive && !error && alive->is_due()) {
                alive->device.cancel(error);
            }
        });
    }

    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    /// An abandoned coroutine, and so its alarm, may be destroyed after the device.
    ~Alarm() {
        if (const auto alive = state_.lock()) {
            alive->timer.cancel();
        }
    }

    bool is_due() const { return state_.lock()->is_due(); }

private:
    std::weak_ptr<State> state_;
};

} // namespace vumo::bus
