#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bus/codec/bytes.hpp"
#include "bus/parameter.hpp"
#include "fieldapp/bus_client/types/module_identifier.hpp"

/// The telegrams that this application builds itself and sends through the server's general-message route. They
/// differ from the server's own in their last payload byte, and in the order of a bit write's parts.
namespace vumo::field {

using MemoryType = bus::MemType;

/// Alternates from one telegram to the next, and comes back in the reply: a late reply to the last one is told apart.
enum class MessageParity : std::uint8_t { even = 0xBE, odd = 0xBF };

constexpr MessageParity flipped(MessageParity parity) {
    return parity == MessageParity::even ? MessageParity::odd : MessageParity::even;
}

bus::Bytes buildStringMessageRecipient(const ModuleIdentifier& recipient);
bus::Bytes buildStringMessage(std::string_view payload, const ModuleIdentifier& recipient, MessageParity parity);

/// The reply without its parity byte and its checksum; none when either is wrong.
std::optional<std::string> trimMessageEnd(bus::ByteView reply, MessageParity parity);

/// Reads exactly `count` words of four upper-case hexadecimal digits each.
std::optional<bus::Words> parseHexString(std::string_view text, std::size_t count);

inline constexpr std::string_view typeEnquiryPayload = "\x05";
inline constexpr std::string_view extendedTypeEnquiryPayload = "\x05\x05";

/// For 1 to 16 parameters.
std::string readPayload(MemoryType memory, int first, int count);
std::string writeParameterPayload(MemoryType memory, int parameter, bus::Word value);
std::string writeBitPayload(MemoryType memory, int parameter, int bit, bool value);
/// Offers the address to the module whose button has been pressed. Group 0 is only spelt out when `withGroup`.
std::string seqAddrPayload(Address offer, bool withGroup);

/// Old firmware stays silent when it is asked for several parameters at once.
bool canSafelyMultiParamRead(const std::optional<PresumedDevice>& device);

} // namespace vumo::field
