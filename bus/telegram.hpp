#pragma once

// Request: start byte, selector, payload, flag byte, checksum. Reply: escaped payload, flag byte, checksum.

#include <cstdint>

#include "bus/address.hpp"
#include "bus/codec/bytes.hpp"
#include "bus/error.hpp"

namespace vumo::bus {

inline constexpr std::uint8_t telegram_start = 0xC0;

/// Once, this payload byte is the type enquiry; twice, the extended enquiry.
inline constexpr std::uint8_t enquiry_byte = 0x05;

/// A flag byte ends the payload: only the checksum follows it.
constexpr bool is_flag_byte(std::uint8_t byte) {
    return (byte & 0xF8) == 0xB8;
}

/// The flag byte of a request. Every operation of this library leaves the flag false.
constexpr std::uint8_t flag_byte(bool flag) {
    return flag ? 0xB8 : 0xBC;
}

/// Seven bits. It covers everything before it except the start byte.
std::uint8_t telegram_checksum(ByteView bytes);

Bytes frame_telegram_bytes(const BusSelector& selector, ByteView payload, bool flag = false);
Bytes frame_telegram_byte(const BusSelector& selector, std::uint8_t payload, bool flag = false);

/// The low byte goes first.
Bytes frame_telegram_word(const BusSelector& selector, std::uint16_t payload, bool flag = false);

/// A reply as a module sends it: the inverse of `check_module_reply`.
Bytes frame_module_reply(ByteView payload, std::uint8_t closing_flag_byte = flag_byte(false));

/// The unescaped payload, or `InvalidReply`.
Result<Bytes> check_module_reply(ByteView reply);

} // namespace vumo::bus
