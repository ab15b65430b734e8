#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <QtQml/qqmlregistration.h>

namespace vumo::field {

/// Where a list or modal that hangs from a control goes.
class FollowerPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// The top-left corner of a `modal` that opens under `anchor`, shifted right by `xOffset`, or above the anchor
    /// when it would run past the bottom of the `overlay`. It is then pushed back into the overlay, so that a control
    /// near an edge of a small window never gets a list that is cut off, and a row of a table scrolled sideways, whose
    /// left end lies outside the window, never gets a modal that nobody can see or close.
    Q_INVOKABLE static QPointF place(QRectF anchor, QSizeF overlay, QSizeF modal, qreal xOffset = 0);
};

} // namespace vumo::field
