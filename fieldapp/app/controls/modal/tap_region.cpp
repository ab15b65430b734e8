#include "fieldapp/app/controls/modal/tap_region.hpp"

#include <QQuickWindow>
#include <algorithm>

namespace vumo::field {

void TapRegion::setActive(bool active) {
    if (watched_) {
        watched_->removeEventFilter(this);
    }
    watched_ = active ? window() : nullptr;
    if (watched_) {
        watched_->installEventFilter(this);
    }
    active_ = active;
    emit changed();
}

bool TapRegion::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) {
        return false;
    }
    const QPointF press = static_cast<QMouseEvent*>(event)->scenePosition();
    const bool isInside = std::ranges::any_of(std::as_const(items_), [&](const QVariant& entry) {
        const auto* item = entry.value<QQuickItem*>();
        return item != nullptr && item->contains(item->mapFromScene(press));
    });
    if (!isInside) {
        emit tappedOutside();
    }
    return false;
}

} // namespace vumo::field
