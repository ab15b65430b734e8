#include "bus/net/reply_reader.hpp"

#include "bus/codec/numbers.hpp"
#include "bus/net/frame.hpp"

namespace vumo::bus {

ReplyReader::Step ReplyReader::feed(std::uint8_t byte) {
    if (frame_.empty()) {
        if (byte == net_frame_start) {
            constexpr std::size_t usual_frame_size = 64;
            frame_.reserve(usual_frame_size);
            frame_.push_back(byte);
        }
        return Step::NeedMore;
    }
    frame_.push_back(byte);
    if (separators_ == separators_wanted_) {
        return Step::Complete;
    }
    if (byte == net_frame_start) {
        return Step::Interrupted;
    }
    if (frame_.size() == max_frame_size) {
        return Step::Malformed;
    }
    if (byte == net_separator && ++separators_ == 1) {
        return check_id();
    }
    return Step::NeedMore;
}

ReplyReader::Step ReplyReader::check_id() {
    const auto id = u8_from_decimal(as_chars(frame_).substr(1, frame_.size() - 2));
    if (!id) {
        return Step::Malformed;
    }
    received_id_ = *id;
    if (received_id_ == id_) {
        return Step::NeedMore;
    }
    frame_.clear();
    separators_ = 0;
    return Step::ForeignReply;
}

} // namespace vumo::bus
