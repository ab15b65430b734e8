#include "fieldapp/app/controls/modal/follower_placement.hpp"

#include <algorithm>

namespace vumo::field {

QPointF FollowerPlacement::place(QRectF anchor, QSizeF overlay, QSizeF modal, qreal xOffset) {
    const bool fitsBelow = anchor.top() + modal.height() + anchor.height() <= overlay.height();
    const qreal y = fitsBelow ? anchor.bottom() : anchor.top() - modal.height();
    const qreal x = anchor.left() + xOffset;
    return {std::max(0.0, std::min(x, overlay.width() - modal.width())), std::max(0.0, y)};
}

} // namespace vumo::field
