#pragma once

#include <chrono>
#include <functional>

namespace vumo::bus {

using Duration = std::chrono::steady_clock::duration;
using Instant = std::chrono::steady_clock::time_point;

/// Tells the time, so that a test can set it.
using Clock = std::function<Instant()>;

} // namespace vumo::bus
