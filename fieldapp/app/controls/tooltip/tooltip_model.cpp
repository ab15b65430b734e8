#include "fieldapp/app/controls/tooltip/tooltip_model.hpp"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace vumo::field {
namespace {

constexpr double restRadius = 10;
constexpr double driftPerSecond = 20;
constexpr double gapToOwner = 8;

double distance(QPointF a, QPointF b) {
    return QLineF(a, b).length();
}

} // namespace

void TooltipModel::handleHover(QPointF cursor, int waitMilliseconds) {
    if (isShown()) {
        return;
    }
    const TimeStamp now = clock().now();
    driftAnchor(cursor, now);
    if (anchor_ && distance(*anchor_, cursor) <= restRadius) {
        armedPosition_ = cursor;
    } else {
        anchor_ = cursor;
        waitStart_ = now;
    }
    anchorTime_ = now;

    const auto timeLeft = waitStart_ + std::chrono::milliseconds(waitMilliseconds) - now;
    if (timeLeft <= timeLeft.zero()) {
        showTooltip(cursor);
        return;
    }
    timer_ =
        clock().after(std::chrono::ceil<std::chrono::milliseconds>(timeLeft), [this, cursor] { showTooltip(cursor); });
}

void TooltipModel::driftAnchor(QPointF cursor, TimeStamp now) {
    if (!anchor_ || !armedPosition_) {
        return;
    }
    const std::chrono::duration<double> elapsed = now - anchorTime_;
    const double step = std::min(distance(*anchor_, cursor), driftPerSecond * elapsed.count());
    const QPointF direction = *armedPosition_ - *anchor_;
    const double angle = std::atan2(direction.y(), direction.x());
    *anchor_ += step * QPointF(std::cos(angle), std::sin(angle));
}

void TooltipModel::showTooltip(QPointF cursor) {
    timer_.reset();
    shownAt_ = cursor;
    emit changed();
}

QPointF TooltipModel::placeBeside(QRectF owner, QSizeF tooltip, int side, QSizeF window) {
    QRectF box({}, tooltip);
    box.moveCenter(owner.center());
    switch (static_cast<Qt::Edge>(side)) {
    case Qt::TopEdge:
        box.moveBottom(owner.top() - gapToOwner);
        break;
    case Qt::BottomEdge:
        box.moveTop(owner.bottom() + gapToOwner);
        break;
    case Qt::LeftEdge:
        box.moveRight(owner.left() - gapToOwner);
        break;
    case Qt::RightEdge:
        box.moveLeft(owner.right() + gapToOwner);
        break;
    }
    const QSizeF room = (window - tooltip).expandedTo({0, 0});
    return QPointF(std::clamp(box.x(), 0.0, room.width()), std::clamp(box.y(), 0.0, room.height())).toPoint();
}

} // namespace vumo::field
