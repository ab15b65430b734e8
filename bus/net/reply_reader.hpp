#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "bus/codec/bytes.hpp"

namespace vumo::bus {

/// Picks the reply to one request out of what a central unit sends, a byte at a time. A frame does not state its
/// length, so its end is found by counting fields. The checksum is left to `split_reply`.
class ReplyReader {
public:
    enum class Step : std::uint8_t {
        NeedMore,
        /// The reply to another request, named by `received_id`, is being skipped. The reading goes on.
        ForeignReply,
        /// `frame` is the reply.
        Complete,
        /// Another frame began inside this one.
        Interrupted,
        /// The message id is no number from 0 to 255, or the frame does not end.
        Malformed,
    };

    /// Far beyond any reply; it bounds what a peer that never ends a field can make us store.
    static constexpr std::size_t max_frame_size = 65536;

    ReplyReader(std::uint8_t id, std::size_t data_fields) : id_(id), separators_wanted_(data_fields + 1) {}

    Step feed(std::uint8_t byte);

    std::uint8_t received_id() const { return received_id_; }
    const Bytes& frame() const& { return frame_; }
    Bytes frame() && { return std::move(frame_); }

private:
    Step check_id();

    std::uint8_t id_;
    std::size_t separators_wanted_;
    std::size_t separators_ = 0;
    std::uint8_t received_id_ = 0;
    Bytes frame_;
};

} // namespace vumo::bus
