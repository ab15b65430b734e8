#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "fieldapp/app/vumo/records/ids.hpp"

namespace vumo::field {

/// The time and the timers of the UI thread. Tests put a `ManualClock` in its place.
class Clock {
public:
    /// A running one-shot timer. Dropping it cancels it; its own action may drop or replace it.
    using Timer = std::shared_ptr<void>;

    virtual ~Clock() = default;

    virtual TimeStamp now() const = 0;

    [[nodiscard]] virtual Timer after(std::chrono::milliseconds delay, std::function<void()> action) = 0;
};

/// The wall clock, with timers on Qt's event loop.
class SystemClock final : public Clock {
public:
    TimeStamp now() const override;
    Timer after(std::chrono::milliseconds delay, std::function<void()> action) override;
};

} // namespace vumo::field
