#include "bus/telegram.hpp"

#include <array>
#include <numeric>

namespace vumo::bus {
namespace {

/// In a reply, a byte with the high bit set travels as the escape byte and its seven low bits.
constexpr std::uint8_t escape_byte = 0xB0;
constexpr std::uint8_t high_bit = 0x80;
constexpr std::uint8_t low_bits = 0x7F;

/// The flag byte and the checksum.
constexpr std::size_t trailer_size = 2;

/// One pass: an escape byte that a pair stands for does not open another pair.
Result<Bytes> unescape(ByteView escaped) {
    Bytes payload;
    payload.reserve(escaped.size());
    for (auto next = escaped.begin(); next != escaped.end(); ++next) {
        if (*next != escape_byte) {
            payload.push_back(*next);
        } else if (++next != escaped.end() && *next < high_bit) {
            payload.push_back(*next | high_bit);
        } else {
            return fail(ErrorKind::InvalidReply);
        }
    }
    return payload;
}

} // namespace

std::uint8_t telegram_checksum(ByteView bytes) {
    return ~std::accumulate(bytes.begin(), bytes.end(), 0U) & low_bits;
}

Bytes frame_telegram_bytes(const BusSelector& selector, ByteView payload, bool flag) {
    const auto selection = encode_vumo_selector(selector);
    Bytes telegram;
    telegram.reserve(1 + selection.size() + payload.size() + trailer_size);
    telegram.push_back(telegram_start);
    append(telegram, selection);
    append(telegram, payload);
    telegram.push_back(flag_byte(flag));
    telegram.push_back(telegram_checksum(ByteView(telegram).subspan(1)));
    return telegram;
}

Bytes frame_telegram_byte(const BusSelector& selector, std::uint8_t payload, bool flag) {
    return frame_telegram_bytes(selector, std::array{payload}, flag);
}

Bytes frame_telegram_word(const BusSelector& selector, std::uint16_t payload, bool flag) {
    const std::array bytes = {static_cast<std::uint8_t>(payload), static_cast<std::uint8_t>(payload >> 8)};
    return frame_telegram_bytes(selector, bytes, flag);
}

Bytes frame_module_reply(ByteView payload, std::uint8_t closing_flag_byte) {
    Bytes reply;
    reply.reserve(payload.size() + trailer_size);
    for (const auto byte : payload) {
        if (byte >= high_bit) {
            reply.push_back(escape_byte);
        }
        reply.push_back(byte & low_bits);
    }
    reply.push_back(closing_flag_byte);
    reply.push_back(telegram_checksum(reply));
    return reply;
}

Result<Bytes> check_module_reply(ByteView reply) {
    if (reply.size() < trailer_size || reply.back() != telegram_checksum(reply.first(reply.size() - 1))) {
        return fail(ErrorKind::InvalidReply);
    }
    return unescape(reply.first(reply.size() - trailer_size));
}

} // namespace vumo::bus
