#include <algorithm>

#include "bus/net/frame.hpp"
#include "bus/net/reply_reader.hpp"
#include "bus/tests/fuzz/require.hpp"

using namespace vumo::bus;

/// The input is what a central unit sends while the reply to message 3, with two fields, is awaited.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint8_t id = 3;
    constexpr std::size_t field_count = 2;
    const ByteView input(data, size);

    if (const auto fields = split_reply(input, field_count)) {
        require(split_reply(build_net_reply(id, *fields), field_count) == fields);
    }

    ReplyReader reader(id, field_count);
    for (const auto byte : input) {
        const auto step = reader.feed(byte);
        if (step == ReplyReader::Step::Complete) {
            auto frame = reader.frame();
            require(reader.received_id() == id && !std::ranges::search(input, frame).empty());
            // Whatever the reader completes lacks at most the right checksum.
            frame.pop_back();
            frame.push_back(net_checksum(frame));
            require(split_reply(frame, field_count).has_value());
        }
        if (step != ReplyReader::Step::NeedMore && step != ReplyReader::Step::ForeignReply) {
            break;
        }
    }
    return 0;
}
