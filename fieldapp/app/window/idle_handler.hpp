#pragma once

#include <QObject>

#include "fieldapp/app/state_management/clock.hpp"

namespace vumo::field {

class VumoController;

/// Tells the controller when the user has left the application alone for an hour. Install it as an event filter of
/// the window; it consumes no event.
class IdleHandler : public QObject {
public:
    IdleHandler(VumoController& controller, Clock& clock);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restartTimer();

    VumoController& controller_;
    Clock& clock_;
    Clock::Timer timer_;
};

} // namespace vumo::field
