#include "fieldapp/app/state_management/clock.hpp"

#include <QTimer>

namespace vumo::field {

TimeStamp SystemClock::now() const {
    return std::chrono::system_clock::now();
}

Clock::Timer SystemClock::after(std::chrono::milliseconds delay, std::function<void()> action) {
    // Qt keeps the action alive while it runs, even when the action destroys its timer.
    auto timer = std::make_shared<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, std::move(action));
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->start(delay);
    return timer;
}

} // namespace vumo::field
