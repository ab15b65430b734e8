#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "bus/async.hpp"
#include "bus/codec/bytes.hpp"
#include "bus/io/clock.hpp"
#include "bus/io/io_error.hpp"

namespace vumo::bus {

/// An open connection or port. Destroying it closes it.
class Stream {
public:
    virtual ~Stream() = default;

    /// Hands all of the bytes to the system, which may not have sent them yet.
    virtual Async<IoResult<void>> write(ByteView bytes, Duration timeout) = 0;

    /// Waits for at least one byte. Bytes that are there when the time is up are taken.
    virtual Async<IoResult<std::size_t>> read_some(std::span<std::uint8_t> buffer, Duration timeout) = 0;

    /// Takes the bytes that are there, without waiting: none where none are, and `EndOfStream` where the peer has
    /// closed the connection. A stream that cannot tell without waiting takes none.
    virtual IoResult<std::size_t> read_arrived(std::span<std::uint8_t> /*buffer*/) { return 0; }
};

/// Lets a reader take one byte at a time, and keeps what arrived beyond the end of its message for the next reader.
class ReceiveBuffer {
public:
    bool empty() const { return next_ == end_; }
    std::uint8_t take() { return bytes_[next_++]; }
    void clear() { next_ = end_; }

    /// Only for an empty buffer.
    Async<IoResult<void>> refill(Stream& stream, Duration timeout) {
        const auto count = co_await stream.read_some(bytes_, timeout);
        if (!count) {
            co_return std::unexpected(count.error());
        }
        next_ = 0;
        end_ = *count;
        co_return IoResult<void>{};
    }

    /// Only for an empty buffer: as `refill`, but takes only what is there already.
    IoResult<void> take_arrived(Stream& stream) {
        const auto count = stream.read_arrived(bytes_);
        if (!count) {
            return std::unexpected(count.error());
        }
        next_ = 0;
        end_ = *count;
        return {};
    }

private:
    std::array<std::uint8_t, 512> bytes_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

} // namespace vumo::bus
