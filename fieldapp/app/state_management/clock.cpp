#include "fieldapp/app/state_management/clock.hpp"

#include <QTimer>

namespace vumo::field {

TimeStamp SystemClock::now() const {
    return std::chrono::system_clock::now();
}

Clock::Timer SystemClock::after(std::chrono::milliseconds delay, std::function<void()> action) {
    // Qt keeps the action alive while it runs, even when the action destroys its context.
    auto context = std::make_shared<QObject>();
    QTimer::singleShot(delay, Qt::PreciseTimer, context.get(), std::move(action));
    return context;
}

} // namespace vumo::field
