#pragma once

#include <map>

#include "fieldapp/app/state_management/clock.hpp"

namespace vumo::field {

/// Stands still until it is told to advance.
class ManualClock final : public Clock {
public:
    TimeStamp now() const override { return now_; }

    Timer after(std::chrono::milliseconds delay, std::function<void()> action) override {
        auto timer = std::make_shared<Action>(std::move(action));
        timers_.emplace(now_ + delay, timer);
        return timer;
    }

    /// Runs the timers that fall due on the way, each at its own time.
    void advance(std::chrono::milliseconds time) {
        const auto end = now_ + time;
        while (!timers_.empty() && timers_.begin()->first <= end) {
            const auto due = timers_.extract(timers_.begin());
            now_ = due.key();
            if (const auto action = due.mapped().lock()) {
                (*action)();
            }
        }
        now_ = end;
    }

private:
    using Action = std::function<void()>;

    TimeStamp now_ = std::chrono::sys_days(std::chrono::January / 6 / 2025);
    std::multimap<TimeStamp, std::weak_ptr<Action>> timers_;
};

} // namespace vumo::field
