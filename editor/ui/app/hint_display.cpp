#include "editor/ui/app/hint_display.hpp"

#include <QAction>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace vumo::editor {
namespace {

/// An action without a hint of its own answers with its caption, which a menu shows already.
bool HasOwnHint(const QAction& action) {
    return action.toolTip() != QAction(action.text()).toolTip();
}

/// A menu shows the hint of the item under the mouse, but gives it no time of its own.
bool ShowMenuHint(QMenu& menu, const QHelpEvent& event, int displayTime) {
    QAction* action = menu.toolTipsVisible() ? menu.actionAt(event.pos()) : nullptr;
    if (!action || !HasOwnHint(*action)) {
        return false;
    }
    QToolTip::showText(event.globalPos(), action->toolTip(), &menu, menu.actionGeometry(action), displayTime);
    return true;
}

/// Nor does a column header.
bool ShowHeaderHint(QHeaderView& header, const QHelpEvent& event, int displayTime) {
    const int section = header.logicalIndexAt(event.pos());
    const QVariant hint =
        section < 0 ? QVariant() : header.model()->headerData(section, header.orientation(), Qt::ToolTipRole);
    if (!hint.isValid()) {
        return false;
    }
    QToolTip::showText(event.globalPos(), hint.toString(), &header, {}, displayTime);
    return true;
}

} // namespace

bool THintDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
        return false;
    }
    auto& widget = static_cast<QWidget&>(*watched);
    const auto& help = static_cast<const QHelpEvent&>(*event);
    const int displayTime = FDisplayTime();
    if (auto* menu = qobject_cast<QMenu*>(&widget)) {
        return ShowMenuHint(*menu, help, displayTime);
    }
    if (auto* header = qobject_cast<QHeaderView*>(widget.parentWidget()); header && header->viewport() == &widget) {
        return ShowHeaderHint(*header, help, displayTime);
    }
    // Any other widget shows its own hint with its own time.
    widget.setToolTipDuration(displayTime);
    return false;
}

} // namespace vumo::editor
