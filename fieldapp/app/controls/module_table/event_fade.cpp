#include "fieldapp/app/controls/module_table/event_fade.hpp"

#include <algorithm>
#include <utility>

namespace vumo::field {

using std::chrono::milliseconds;

int EventFade::duration() const {
    return static_cast<int>((shape_.hold + shape_.fall).count());
}

void EventFade::follow(std::optional<TimeStamp> event, TimeStamp now) {
    if (std::exchange(event_, event) == event) {
        return;
    }
    stop();
    if (!event || now < *event || now - *event >= milliseconds(duration())) {
        setValue(0);
        return;
    }
    start();
    setCurrentTime(static_cast<int>(std::chrono::floor<milliseconds>(now - *event).count()));
}

void EventFade::updateCurrentTime(int elapsed) {
    setValue(std::min(1.0, static_cast<double>(duration() - elapsed) / static_cast<double>(shape_.fall.count())));
}

void EventFade::setValue(double value) {
    if (std::exchange(value_, value) != value) {
        emit valueChanged();
    }
}

} // namespace vumo::field
