#include <tuple>

#include "bus/codec/bytes.hpp"
#include "server/agent/messages/client_message.hpp"

using namespace vumo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ignore = server::deserialize_auth_or_agent_command(bus::as_chars({data, size}));
    return 0;
}
