#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QPainter>

#include "editor/model/nodes/reference.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/app/images.hpp"
#include "editor/ui/editing/drop.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {
namespace {

/// A drop this near to a row's upper or lower edge is beside the row.
constexpr int EdgeHeight = 4;

TDNodeVirtualStringTree* SourceOf(const QDropEvent& event) {
    return dynamic_cast<TDNodeVirtualStringTree*>(event.source());
}

std::optional<TDrop> DropAt(const QDropEvent& event, const TTreeRow* dragNode, TDNodeVirtualStringTree& view) {
    const QPoint position = event.position().toPoint();
    const QModelIndex index = view.indexAt(position);
    if (!dragNode || !index.isValid()) {
        return std::nullopt;
    }
    const QRect cell = view.visualRect(index);
    const bool onNode = position.y() >= cell.top() + EdgeHeight && position.y() <= cell.bottom() - EdgeHeight;
    return TDrop{*dragNode, SourceOf(event)->SelectedRows(),
                 view,      view.RowAt(index),
                 onNode,    event.modifiers().testFlag(Qt::ShiftModifier)};
}

/// A frame around the row, or a line along the edge that is nearer to `y`.
QRect DropMark(const TDrop& drop, int y) {
    QRect mark = drop.View.visualRect(drop.View.IndexOf(drop.Row));
    mark.setRight(drop.View.viewport()->width() - 2);
    if (!drop.OnNode) {
        mark.moveTop(y < mark.center().y() ? mark.top() : mark.bottom());
        mark.setHeight(1);
    }
    return mark;
}

} // namespace

void TDNodeVirtualStringTree::startDrag(Qt::DropActions) {
    TTreeRow& row = RowAt(currentIndex());
    if (!row.Component() || !IsSelected(row) || row.Component()->Is<TReference>()) {
        return;
    }
    DragNode = &row;
    // The rows themselves are found through the drag's source.
    auto* content = new QMimeData;
    content->setData("application/x-vumo-components", {});
    auto* drag = new QDrag(this);
    drag->setMimeData(content);
    drag->setPixmap(RowImage(row.Controller()->GetImageIndex()).pixmap(ImageSize));
    drag->setHotSpot({ImageSize, ImageSize});
    drag->exec(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::MoveAction);
    DragNode = {};
}

void TDNodeVirtualStringTree::dragEnterEvent(QDragEnterEvent* event) {
    if (const auto* source = SourceOf(*event); source && &source->Context == &Context) {
        setState(DraggingState);
        event->accept();
    }
}

void TDNodeVirtualStringTree::dragMoveEvent(QDragMoveEvent* event) {
    // For the scrolling near the edges.
    QTreeView::dragMoveEvent(event);

    const auto drop = DropAt(*event, SourceOf(*event)->DragNode.Get(), *this);
    const Qt::DropAction effect = drop ? Guarded([&] { return drop->Effect(); }) : Qt::IgnoreAction;
    event->setDropAction(effect);
    event->setAccepted(effect != Qt::IgnoreAction);
    FDropMark = event->isAccepted() ? DropMark(*drop, event->position().toPoint().y()) : QRect();
    viewport()->update();
}

void TDNodeVirtualStringTree::dragLeaveEvent(QDragLeaveEvent* event) {
    FDropMark = {};
    QTreeView::dragLeaveEvent(event);
}

void TDNodeVirtualStringTree::dropEvent(QDropEvent* event) {
    QDragLeaveEvent ended;
    dragLeaveEvent(&ended);
    if (const auto drop = DropAt(*event, SourceOf(*event)->DragNode.Get(), *this)) {
        Guarded([&] { drop->Execute(); });
        event->accept();
    }
}

void TDNodeVirtualStringTree::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (!FDropMark.isNull()) {
        QPainter painter(viewport());
        painter.setPen(QPen(palette().highlight(), 2));
        painter.drawRect(FDropMark);
    }
}

} // namespace vumo::editor
