#include <algorithm>

#include "bus/device.hpp"
#include "bus/telegram.hpp"
#include "bus/tests/fuzz/require.hpp"

using namespace vumo::bus;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView input(data, size);

    // With a right checksum added, any bytes reach the unescaping.
    Bytes reply(input.begin(), input.end());
    reply.push_back(telegram_checksum(input));
    for (const auto& payload : {check_module_reply(input), check_module_reply(reply)}) {
        require(payload ? payload->size() < size : payload.error() == ErrorKind::InvalidReply);
    }

    const auto framed = frame_module_reply(input);
    require(std::ranges::equal(check_module_reply(framed).value(), input));
    require(std::ranges::count_if(framed, is_flag_byte) == 1);

    if (const auto identity = parse_module_identity(input)) {
        require(parse_version(to_string(firmware_version_of(*identity))) == firmware_version_of(*identity));
    }
    return 0;
}
