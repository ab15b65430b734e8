#pragma once

#include <cstddef>

#include "bus/serial/line.hpp"
#include "simulator/types.hpp"

namespace vumo::sim {

/// How long bytes take on the line, in the simulator's unit of time.
constexpr Duration wire_time(std::size_t bytes, unsigned baud_rate) {
    return duration_cast<Duration>(bus::wire_time(bytes, baud_rate));
}

} // namespace vumo::sim
