#pragma once

#include <cstddef>

#include "simulator/types.hpp"

namespace vumo::sim {

/// How long bytes take on the line: a start bit, eight data bits, parity and a stop bit each.
constexpr Duration wire_time(std::size_t bytes, int baud_rate) {
    constexpr int bits_per_byte = 11;
    return Duration{std::chrono::seconds{bytes * bits_per_byte}} / baud_rate;
}

} // namespace vumo::sim
