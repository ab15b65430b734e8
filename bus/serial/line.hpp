#pragma once

// The serial line: its speeds, its times, and where a message on it ends.

#include <array>
#include <chrono>
#include <cstddef>

#include "bus/codec/bytes.hpp"
#include "bus/telegram.hpp"

namespace vumo::bus {

inline constexpr std::array<unsigned, 8> baud_rates = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
inline constexpr unsigned default_baud_rate = 4800;

/// A start bit, eight data bits, even parity and a stop bit.
inline constexpr unsigned bits_per_byte = 11;

/// The silence that ends a reply or the wait for one: the time of one byte and a fixed allowance.
constexpr std::chrono::milliseconds reply_timeout(unsigned baud_rate) {
    return std::chrono::milliseconds(bits_per_byte * 1000 / baud_rate + 19);
}

constexpr std::chrono::nanoseconds wire_time(std::size_t byte_count, unsigned baud_rate) {
    return std::chrono::nanoseconds(std::chrono::seconds(byte_count * bits_per_byte)) / baud_rate;
}

inline constexpr std::size_t max_reply_size = 161;

/// Whether the byte that was received last ends a reply or an echo.
constexpr bool is_complete_message(ByteView received) {
    const auto size = received.size();
    return size >= max_reply_size || (size >= 2 && is_flag_byte(received[size - 2]));
}

} // namespace vumo::bus
