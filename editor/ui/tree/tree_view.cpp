#include "editor/ui/tree/tree_view.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/app/images.hpp"
#include "editor/ui/editing/popup_menu.hpp"
#include "editor/ui/tree/cell_delegate.hpp"
#include "editor/ui/tree/row_model.hpp"
#include "editor/ui/tree/tree_context.hpp"

namespace vumo::editor {
namespace {

constexpr int DefaultNodeHeight = ImageSize + 10;
constexpr int FastWheelFactor = 10;

/// The text colour, thinned out.
QColor LineColor(const QPalette& palette, int alpha) {
    QColor color = palette.color(QPalette::Text);
    color.setAlpha(alpha);
    return color;
}

} // namespace

TDNodeVirtualStringTree::TDNodeVirtualStringTree(TDNodeVirtualStringTreeContext& context, const QString& name,
                                                 std::vector<TTreeColumn> columns)
    : Context(context), FColumns(std::move(columns)), FModel(std::make_unique<TRowModel>(*this)) {
    setObjectName(name);
    setModel(FModel.get());
    setItemDelegate(new TCellDelegate(*this));
    setIconSize({ImageSize, ImageSize});
    setSelectionMode(ExtendedSelection);
    setEditTriggers(EditKeyPressed | SelectedClicked);
    setVerticalScrollMode(ScrollPerItem);
    setDragDropMode(DragDrop);
    setDropIndicatorShown(false);
    SetUpHeader();

    const auto keepExpansion = [this](const QModelIndex& index) {
        RowAt(index).SetExpanded(isExpanded(index));
        // The rows that come into view may be expanded themselves.
        scheduleDelayedItemsLayout();
    };
    connect(this, &QTreeView::expanded, this, keepExpansion);
    connect(this, &QTreeView::collapsed, this, keepExpansion);
    Context.AddView(*this);
}

TDNodeVirtualStringTree::~TDNodeVirtualStringTree() {
    Context.RemoveView(*this);
}

void TDNodeVirtualStringTree::SetUpHeader() {
    for (int column = 0; column < std::ssize(FColumns); ++column) {
        setColumnWidth(column, FColumns[column].Width);
        setColumnHidden(column,
                        !ProgramOptions().GetColumnVisible(GetName(), column).value_or(FColumns[column].Visible));
    }
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QHeaderView::customContextMenuRequested, this, &TDNodeVirtualStringTree::ShowHeaderMenu);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // Hiding a column reports the width 0.
        if (width > 0 && width < FColumns[column].MinWidth) {
            setColumnWidth(column, FColumns[column].MinWidth);
        }
    });
}

void TDNodeVirtualStringTree::ShowHeaderMenu(const QPoint& position) {
    QMenu menu(this);
    const bool oneLeft = header()->count() - header()->hiddenSectionCount() == 1;
    for (int column = 0; column < std::ssize(FColumns); ++column) {
        QAction* item = menu.addAction(FColumns[column].Caption, [this, column](bool visible) {
            setColumnHidden(column, !visible);
            ProgramOptions().SetColumnVisible(GetName(), column, visible);
        });
        item->setCheckable(true);
        item->setChecked(!isColumnHidden(column));
        // Without any column there would be no header to get them back from.
        item->setEnabled(!oneLeft || isColumnHidden(column));
    }
    menu.exec(header()->mapToGlobal(position));
}

void TDNodeVirtualStringTree::AutoFitColumns() {
    for (int column = 0; column < std::ssize(FColumns); ++column) {
        resizeColumnToContents(column);
    }
}

std::unique_ptr<TXmlVirtualStringTreeController> TDNodeVirtualStringTree::CreateController(TDNode& component) {
    return std::make_unique<TXmlVirtualStringTreeController>(component, *this);
}

QString TDNodeVirtualStringTree::VirtualTreeGetText(const TDCtrl& controller, int column) const {
    return controller.GetText(column);
}

int TDNodeVirtualStringTree::NodeHeight(const TDNode*) const {
    return DefaultNodeHeight;
}

bool TDNodeVirtualStringTree::EditAllowed(const TDNode& component, int column) const {
    return component.SetTextAllowed(nullptr, column);
}

void TDNodeVirtualStringTree::InitView(TDNode* systemRoot) {
    FSystemRoot = systemRoot;
    Rebuild();
}

void TDNodeVirtualStringTree::Reset() {
    FSystemRoot = {};
    AbortCut();
    FModel->Clear();
}

void TDNodeVirtualStringTree::BeginUpdate() {
    ++FUpdateCount;
    viewport()->setUpdatesEnabled(false);
}

void TDNodeVirtualStringTree::EndUpdate() {
    viewport()->setUpdatesEnabled(--FUpdateCount == 0);
}

TDNode* TDNodeVirtualStringTree::GetRoot() const {
    return FSystemRoot ? ChooseRoot(*FSystemRoot) : nullptr;
}

TDCtrl* TDNodeVirtualStringTree::GetRootController() {
    FModel->RootRow().Bind(GetRoot());
    return FModel->RootRow().Controller();
}

TDCtrl* TDNodeVirtualStringTree::GetComponentController(const TDNode& component) {
    TDCtrl* controller = component.GetController(this);
    return controller && controller->GetActive() ? controller : nullptr;
}

void TDNodeVirtualStringTree::Refresh() {
    if (std::exchange(FStale, true)) {
        return;
    }
    const auto catchUp = [this] {
        if (FStale && isVisible()) {
            Rebuild();
        }
    };
    // Queued behind the document's messages, so that all of them together cost one pass.
    QMetaObject::invokeMethod(this, catchUp, Qt::QueuedConnection);
}

void TDNodeVirtualStringTree::Rebuild() {
    FStale = false;
    FModel->Reconcile(GetRoot());
    scheduleDelayedItemsLayout();
    Context.UpdateActions();
}

TTreeRow& TDNodeVirtualStringTree::RootRow() {
    if (FStale) {
        Rebuild();
    }
    return FModel->RootRow();
}

TTreeRow& TDNodeVirtualStringTree::RowAt(const QModelIndex& index) const {
    return FModel->RowAt(index);
}

QModelIndex TDNodeVirtualStringTree::IndexOf(const TTreeRow& row, int column) const {
    return FModel->IndexOf(row, column);
}

TTreeRow* TDNodeVirtualStringTree::FindNodeOfComponent(const TDNode& component) {
    // The caller may have changed the document just now, ahead of any message about it.
    Rebuild();
    return FModel->RootRow().Find([&](const TTreeRow& row) { return row.Component() == &component; });
}

void TDNodeVirtualStringTree::EndEditNode() {
    if (QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TDNodeVirtualStringTree::doItemsLayout() {
    // While a layout is pending, Qt only notes an expansion instead of laying the rows out for each.
    scheduleDelayedItemsLayout();
    {
        const QSignalBlocker notByTheUser(this);
        ShowExpansion(FModel->RootRow());
    }
    QTreeView::doItemsLayout();
}

void TDNodeVirtualStringTree::ShowExpansion(TTreeRow& row) {
    for (const auto& child : row.Children()) {
        const bool open = child->GetExpanded() && !child->Children().empty();
        setExpanded(IndexOf(*child), open);
        if (open) {
            ShowExpansion(*child);
        }
    }
}

void TDNodeVirtualStringTree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    Context.UpdateActions();
}

void TDNodeVirtualStringTree::showEvent(QShowEvent* event) {
    RootRow();
    QTreeView::showEvent(event);
}

void TDNodeVirtualStringTree::focusInEvent(QFocusEvent* event) {
    ++FEnterCounts;
    QTreeView::focusInEvent(event);
    Context.UpdateActions();
}

void TDNodeVirtualStringTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F1) {
        QTreeView::keyPressEvent(event);
    } else if (TDNode* subject = GetSelectedComponent() ? GetSelectedComponent() : GetRoot()) {
        TNodeAction help{"Help"};
        subject->PerformAction(help);
    }
}

void TDNodeVirtualStringTree::wheelEvent(QWheelEvent* event) {
    const bool hadFocus = isAncestorOf(window()->focusWidget());
    if (!hadFocus) {
        setFocus(Qt::MouseFocusReason);
    }
    if (hadFocus || !event->modifiers().testFlag(Qt::ShiftModifier)) {
        QTreeView::wheelEvent(event);
        return;
    }
    const int rows = event->angleDelta().y() * QApplication::wheelScrollLines() * FastWheelFactor /
                     QWheelEvent::DefaultDeltasPerStep;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - rows);
}

void TDNodeVirtualStringTree::contextMenuEvent(QContextMenuEvent* event) {
    if (!AllowRightClick()) {
        return;
    }
    QMenu menu(this);
    Guarded([&] { BuildPopupMenu(menu, *this); });
    if (!menu.isEmpty()) {
        menu.exec(event->globalPos());
    }
}

void TDNodeVirtualStringTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    painter->fillRect(0, option.rect.bottom(), viewport()->width(), 1, LineColor(palette(), 24));
}

void TDNodeVirtualStringTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    QTreeView::drawBranches(painter, rect, index);
    // A guide line under each open row above this one.
    for (int level = 0; level < RowAt(index).Level(); ++level) {
        const int x = rect.left() + level * indentation() + indentation() / 2;
        painter->fillRect(x, rect.top(), 1, rect.height(), LineColor(palette(), 48));
    }
}

} // namespace vumo::editor
