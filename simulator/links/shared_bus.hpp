#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "simulator/devices/field_bus.hpp"

namespace vumo::sim {

/// The bus as the links and the callers of `Simulator` share it: behind one lock, and always up to date.
class SharedBus {
public:
    SharedBus(const Scenario& scenario, Clock clock)
        : clock_(std::move(clock)),
          now_(clock_()),
          bus_(scenario, now_),
          network_address_(bus_.central().network_address()) {}

    /// Runs `work` with the lock held.
    void use(const std::function<void(FieldBus&)>& work) {
        std::unique_lock lock{mutex_};
        now_ = std::max(now_, clock_() + skipped_);
        bus_.catch_up(now_);
        work(bus_);
        const auto address = bus_.central().network_address();
        const bool moved = std::exchange(network_address_, address) != address;
        lock.unlock();
        if (moved && on_network_change) {
            on_network_change();
        }
    }

    /// `use`, for work that has a result.
    template <class Work>
    auto get(Work work) {
        std::optional<std::invoke_result_t<Work, FieldBus&>> result;
        use([&](FieldBus& bus) { result.emplace(work(bus)); });
        return *std::move(result);
    }

    void skip(Duration time) {
        const std::scoped_lock lock{mutex_};
        skipped_ += time;
    }

    /// Called without the lock, on the thread that moved, plugged or unplugged the central unit.
    std::function<void()> on_network_change;

private:
    std::mutex mutex_;
    Clock clock_;
    Duration skipped_{};
    Time now_;
    FieldBus bus_;
    std::optional<IpAddress> network_address_;
};

} // namespace vumo::sim
