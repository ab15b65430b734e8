#include "tray/ui/tray_icon.hpp"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QWidget>

#include "tray/model/title.hpp"

namespace vumo::tray {
namespace {

constexpr int IconSize = 16;
constexpr int LargestScale = 4;
constexpr int BalloonMilliseconds = 15'000;
constexpr QRectF LightBox(5, 6, 6, 6);

QColor ColorOf(TLight light) {
    switch (light) {
    case TLight::Green:
        return {0, 255, 0};
    case TLight::Yellow:
        return {255, 255, 0};
    case TLight::RedCross:
    case TLight::RedDot:
        return {255, 0, 0};
    case TLight::Grey:
        return {128, 128, 128};
    case TLight::Off:
        break;
    }
    return Qt::transparent;
}

QString Title() {
    return QString::fromUtf8(ApplicationTitle);
}

/// Hints and balloons guess whether a text is markup, and a bus's name must never become that.
QString PlainText(const std::string& text) {
    return QString::fromStdString(text).replace('<', u'‹').trimmed();
}

/// Qt has no call for this, but the balloon that it draws is a window. A desktop's own notification is left to run
/// out: a new one would not replace it, and so would announce the trouble once more just as it is over.
void HideBalloon() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QBalloonTip")) {
            window->close();
        }
    }
}

} // namespace

QImage PaintLed(TLight light, int scale) {
    QImage image(IconSize * scale, IconSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QIcon(":/tray/j32.svg").paint(&painter, image.rect());

    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    if (light == TLight::RedCross) {
        painter.setPen(QPen(ColorOf(light), 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(LightBox.topLeft(), LightBox.bottomRight());
        painter.drawLine(LightBox.topRight(), LightBox.bottomLeft());
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorOf(light));
        painter.drawEllipse(LightBox);
    }
    return image;
}

TVumoTrayIcon::TVumoTrayIcon() {
    ShowLight(FLight);
    setToolTip(Title());
}

void TVumoTrayIcon::State(const TTrayState& state) {
    if (state.Light != FLight) {
        ShowLight(state.Light);
    }
    if (const auto hint = PlainText(state.Hint); hint != toolTip()) {
        setToolTip(hint);
    }
    if (state.NewBalloon) {
        showMessage(Title(), PlainText(*state.NewBalloon), Information, BalloonMilliseconds);
    } else if (state.HideBalloon) {
        HideBalloon();
    }
}

void TVumoTrayIcon::ShowLight(TLight light) {
    FLight = light;
    QIcon icon;
    for (int scale = 1; scale <= LargestScale; scale *= 2) {
        icon.addPixmap(QPixmap::fromImage(PaintLed(light, scale)));
    }
    setIcon(icon);
}

} // namespace vumo::tray
