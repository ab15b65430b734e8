#include <ctime>

#include "simulator/types.hpp"

namespace vumo::sim {

using namespace std::chrono;

Clock running_clock() {
    const std::time_t wall = std::time(nullptr);
    std::tm local{};
    localtime_r(&wall, &local);
    const Time start{seconds{wall + local.tm_gmtoff}};
    return
        [start, origin = steady_clock::now()] { return start + duration_cast<Duration>(steady_clock::now() - origin); };
}

Clock stopped_clock() {
    return [] { return Time{local_days{2025y / January / 6} + 8h}; };
}

} // namespace vumo::sim
