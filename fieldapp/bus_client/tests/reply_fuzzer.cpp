// Whatever the bus server answers ends in a value, an error or an exception that the client catches.

#include "fieldapp/bus_client/server_replies.hpp"
#include "fieldapp/bus_client/telegram.hpp"

using namespace vumo;
using namespace vumo::field;

namespace {

template <class Value>
void tryReader(ReplyParser<Value> parse, std::string_view body) {
    try {
        (void)parse(body);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bus::ByteView bytes(data, size);
    const auto text = bus::as_chars(bytes);
    tryReader(parseBytesReply, text);
    tryReader(parseWordReply, text);
    tryReader(parseFlagReply, text);
    tryReader(parseTextReply, text);
    tryReader(parseCentralUnitReply, text);
    tryReader(parseBusStatusReply, text);
    (void)parseSerialPortsReply(text);
    (void)trimMessageEnd(bytes, MessageParity::even);
    (void)parseHexString(text, size / 4);
    return 0;
}
