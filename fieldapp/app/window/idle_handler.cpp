#include "fieldapp/app/window/idle_handler.hpp"

#include <QEvent>
#include <algorithm>
#include <array>

#include "fieldapp/app/vumo/controller/vumo_controller.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::hours idleTime{1};

constexpr std::array activityEvents{
    QEvent::KeyPress,
    QEvent::KeyRelease,
    QEvent::MouseButtonPress,
    QEvent::MouseButtonRelease,
    QEvent::MouseMove,
    QEvent::Wheel,
    QEvent::Enter,
    QEvent::Leave,
    QEvent::TouchBegin,
    QEvent::TouchUpdate,
};

} // namespace

IdleHandler::IdleHandler(VumoController& controller, Clock& clock) : controller_(controller), clock_(clock) {
    restartTimer();
}

bool IdleHandler::eventFilter(QObject*, QEvent* event) {
    if (std::ranges::count(activityEvents, event->type()) > 0) {
        restartTimer();
    }
    return false;
}

void IdleHandler::restartTimer() {
    timer_ = clock_.after(idleTime, [this] { controller_.onIdle(); });
}

} // namespace vumo::field
