#include "fieldapp/bus_client/telegram.hpp"

#include <utility>

#include "bus/codec/numbers.hpp"
#include "bus/telegram.hpp"

namespace vumo::field {
namespace {

constexpr std::size_t digitsPerWord = 4;
constexpr std::size_t messageEndSize = 2;

/// `everyGroup` has no bits of its own in a group byte, which leaves the mark alone.
std::uint8_t groupByte(int group) {
    return static_cast<std::uint8_t>(bus::group_byte_mark | group);
}

bus::ParamNumber paramNumber(int parameter) {
    return static_cast<bus::ParamNumber>(parameter);
}

} // namespace

bus::Bytes buildStringMessageRecipient(const ModuleIdentifier& recipient) {
    bus::Bytes bytes;
    if (recipient.groupAddress != 0) {
        bytes.push_back(groupByte(recipient.groupAddress));
    }
    bytes.push_back(static_cast<std::uint8_t>(recipient.stationAddress));
    if (recipient.typeCode) {
        bus::append(bytes, bus::as_bytes('T' + *recipient.typeCode));
    }
    return bytes;
}

bus::Bytes buildStringMessage(std::string_view payload, const ModuleIdentifier& recipient, MessageParity parity) {
    auto telegram = buildStringMessageRecipient(recipient);
    bus::append(telegram, bus::as_bytes(payload));
    telegram.push_back(std::to_underlying(parity));
    telegram.push_back(bus::telegram_checksum(telegram));
    telegram.insert(telegram.begin(), bus::telegram_start);
    return telegram;
}

std::optional<std::string> trimMessageEnd(bus::ByteView reply, MessageParity parity) {
    if (reply.size() < messageEndSize || reply[reply.size() - messageEndSize] != std::to_underlying(parity)) {
        return std::nullopt;
    }
    const auto summed = reply.first(reply.size() - 1).subspan(reply.front() == bus::telegram_start ? 1 : 0);
    if (reply.back() != bus::telegram_checksum(summed)) {
        return std::nullopt;
    }
    return std::string(bus::as_chars(reply.first(reply.size() - messageEndSize)));
}

std::optional<bus::Words> parseHexString(std::string_view text, std::size_t count) {
    if (text.size() != count * digitsPerWord || text.find_first_not_of("0123456789ABCDEF") != text.npos) {
        return std::nullopt;
    }
    bus::Words words;
    for (; !text.empty(); text.remove_prefix(digitsPerWord)) {
        words.push_back(*bus::u16_from_hex4(text.substr(0, digitsPerWord)));
    }
    return words;
}

std::string readPayload(MemoryType memory, int first, int count) {
    const auto address = bus::encode_param_header(memory, paramNumber(first));
    return count == 1 ? address : address + 'L' + bus::hex_nibble_char(count - 1);
}

std::string writeParameterPayload(MemoryType memory, int parameter, bus::Word value) {
    return bus::encode_param_header_write(memory, paramNumber(parameter), value);
}

std::string writeBitPayload(MemoryType memory, int parameter, int bit, bool value) {
    const std::string operation{value ? 'S' : 'R', bus::hex_nibble_char(bit)};
    return operation + bus::encode_param_header_write(memory, paramNumber(parameter));
}

std::string seqAddrPayload(Address offer, bool withGroup) {
    std::string payload = "Q";
    if (withGroup || offer.group != 0) {
        payload += static_cast<char>(groupByte(offer.group));
    }
    return payload + static_cast<char>(offer.station);
}

bool canSafelyMultiParamRead(const std::optional<PresumedDevice>& device) {
    using enum KnownDeviceType;
    if (!device) {
        return false;
    }
    const auto type = device->type.known();
    if (type == qx2) {
        return device->version >= Version{3, 86, 0};
    }
    return type != qx1 && type != lg1 && type != n12 && type != n27 && type != n45 && type != w02;
}

} // namespace vumo::field
