#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Decides when a tooltip comes up during one stay of the pointer on its owner.
///
/// The cursor must rest near one point for the whole wait. That point follows it slowly, so an unsteady hand still
/// gets its tooltip, and a passing one does not.
class TooltipModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    /// Where the cursor was when the tooltip came up.
    Q_PROPERTY(QPointF position READ position NOTIFY changed)

public:
    bool isShown() const { return shownAt_.has_value(); }
    QPointF position() const { return shownAt_.value_or(QPointF()); }

    Q_INVOKABLE void handleHover(QPointF cursor, int waitMilliseconds);

    /// The top left corner of a tooltip at a side (a `Qt::Edge`) of its owner, held inside the window.
    Q_INVOKABLE static QPointF placeBeside(QRectF owner, QSizeF tooltip, int side, QSizeF window);

private:
    void driftAnchor(QPointF cursor, TimeStamp now);
    void showTooltip(QPointF cursor);

    std::optional<QPointF> shownAt_;
    std::optional<QPointF> anchor_;
    std::optional<QPointF> armedPosition_;
    TimeStamp waitStart_;
    TimeStamp anchorTime_;
    Clock::Timer timer_;
};

} // namespace vumo::field
