#pragma once

#include <QImage>
#include <QSystemTrayIcon>

#include "tray/model/bus_alarms.hpp"

namespace vumo::tray {

/// The icon's picture with the light painted into its window.
[[nodiscard]] QImage PaintLed(TLight light, int scale = 1);

/// The icon in the notification area, with its light, hint and balloons.
class TVumoTrayIcon : public QSystemTrayIcon {
public:
    TVumoTrayIcon();

    void State(const TTrayState& state);

private:
    void ShowLight(TLight light);

    TLight FLight = TLight::Off;
};

} // namespace vumo::tray
