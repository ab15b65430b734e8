#include <QScrollBar>
#include <algorithm>

#include "editor/model/context/messages.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {
namespace {

TDNodeVirtualStringTree& TreeOf(const TDMessage& message) {
    return static_cast<TDNodeVirtualStringTree&>(*message.View);
}

class TSelectMessage : public TDViewMessage {
public:
    TSelectMessage(IView& view, bool add) : TDViewMessage(&view), Add(add) {}
    void Execute(TDNode& node) override { TreeOf(*this).SelectComponent(&node, !Add); }

    bool Add;
};

class TEditNameMessage : public TDViewForceEndUpdateMessage {
public:
    TEditNameMessage(IView& view, int column) : TDViewForceEndUpdateMessage(&view), Column(column) {}
    void Execute(TDNode& node) override {
        // The editor opens behind the messages that are waiting: one that selects a row would close it again.
        const auto open = [&tree = TreeOf(*this), component = TWeak(&node), column = Column] {
            if (component) {
                tree.EditColumn(*component, column);
            }
        };
        QMetaObject::invokeMethod(&TreeOf(*this), open, Qt::QueuedConnection);
    }

    int Column;
};

class TExpandMessage : public TDViewMessage {
public:
    explicit TExpandMessage(IView& view) : TDViewMessage(&view) {}
    void Execute(TDNode& node) override {
        if (const TTreeRow* row = TreeOf(*this).FindNodeOfComponent(node)) {
            row->SetExpanded(true);
        }
    }
};

/// The row's position at each level, which sorts in tree order.
std::vector<int> PathOf(const TTreeRow* row) {
    std::vector<int> path;
    for (; row->Parent(); row = row->Parent()) {
        path.insert(path.begin(), row->Index());
    }
    return path;
}

bool IsOpen(TTreeRow& row) {
    return row.GetExpanded() && !row.Children().empty();
}

/// The root row always shows its rows.
int DeepestExpandedLevel(TTreeRow& row) {
    int deepest = row.Level();
    if (!row.Parent() || IsOpen(row)) {
        for (const auto& child : row.Children()) {
            deepest = std::max(deepest, DeepestExpandedLevel(*child));
        }
    }
    return deepest;
}

void ExpandToLevel(TTreeRow& row, int level) {
    row.SetExpanded(row.Level() < level);
    for (const auto& child : row.Children()) {
        ExpandToLevel(*child, level);
    }
}

/// Closes the open rows of that level and below. A closed row keeps the rows inside it as they are, for when it is
/// opened again.
void CollapseToLevel(TTreeRow& row, int level) {
    if (row.Parent() && !IsOpen(row)) {
        return;
    }
    if (row.Level() >= level) {
        row.SetExpanded(false);
        return;
    }
    for (const auto& child : row.Children()) {
        CollapseToLevel(*child, level);
    }
}

/// Closes the deepest level that is open below the row.
void CollapseDeepest(TTreeRow& row) {
    if (const int deepest = DeepestExpandedLevel(row); deepest > 0) {
        CollapseToLevel(row, deepest - 1);
    }
}

/// The row that the user sees for this one: itself, or the outermost closed row around it, which hides it.
TTreeRow& ShownRow(TTreeRow& row) {
    TTreeRow* shown = &row;
    for (TTreeRow* above = row.Parent(); above && above->Parent(); above = above->Parent()) {
        if (!IsOpen(*above)) {
            shown = above;
        }
    }
    return *shown;
}

/// The first child of the row, or else of the next sibling that has any.
TTreeRow* NextChild(TTreeRow* row) {
    while (row && row->Children().empty()) {
        row = row->Sibling(+1);
    }
    return row ? row->Children().front().get() : nullptr;
}

/// Opens one more level below the row; for the root row, below each row of the top level.
void ExpandDeepest(TTreeRow& row) {
    if (row.Parent()) {
        ExpandToLevel(row, DeepestExpandedLevel(row) + 1);
        return;
    }
    for (const auto& child : row.Children()) {
        ExpandDeepest(*child);
    }
}

} // namespace

void TDNodeVirtualStringTree::PostSelect(TDNode& component, bool add) {
    PostTo(component, std::make_unique<TSelectMessage>(*this, add));
}

void TDNodeVirtualStringTree::PostEditColumn(TDNode& component, int column) {
    PostTo(component, std::make_unique<TEditNameMessage>(*this, column));
}

void TDNodeVirtualStringTree::PostExpand(TDNode& component) {
    PostTo(component, std::make_unique<TExpandMessage>(*this));
}

void TDNodeVirtualStringTree::PostTo(TDNode& component, std::unique_ptr<TDMessage> message) {
    // A message waits for the node's controller. Looking the row up makes that, even inside a collapsed row, and
    // keeps a message for a node that is not listed from striking whenever the node turns up later.
    if (GetComponentController(component) || FindNodeOfComponent(component)) {
        component.PostMessage(std::move(message));
    }
}

std::vector<TTreeRow*> TDNodeVirtualStringTree::SelectedRows() const {
    std::vector<TTreeRow*> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (index.column() == 0 && RowAt(index).Component()) {
            rows.push_back(&RowAt(index));
        }
    }
    std::ranges::sort(rows, {}, PathOf);
    return rows;
}

bool TDNodeVirtualStringTree::IsSelected(const TTreeRow& row) const {
    return selectionModel()->isSelected(IndexOf(row));
}

std::vector<TDNode*> TDNodeVirtualStringTree::GetSelectedComponents() const {
    std::vector<TDNode*> components;
    for (const TTreeRow* row : SelectedRows()) {
        components.push_back(row->Component());
    }
    return components;
}

TDCtrl* TDNodeVirtualStringTree::GetSelectedController() const {
    const auto rows = SelectedRows();
    return rows.size() == 1 ? rows.front()->Controller() : nullptr;
}

TDNode* TDNodeVirtualStringTree::GetSelectedComponent() const {
    const TDCtrl* controller = GetSelectedController();
    return controller ? controller->GetInstance() : nullptr;
}

void TDNodeVirtualStringTree::SelectComponent(const TDNode* component, bool single) {
    if (!component) {
        clearSelection();
    } else if (const TTreeRow* row = FindNodeOfComponent(*component)) {
        SelectRow(*row, single);
    }
}

void TDNodeVirtualStringTree::SelectRow(const TTreeRow& row, bool single, int column) {
    for (const TTreeRow* above = row.Parent(); above; above = above->Parent()) {
        above->SetExpanded(true);
    }
    doItemsLayout();
    const QModelIndex index = IndexOf(row, column);
    const int left = horizontalScrollBar()->value();
    const auto command = single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select;
    selectionModel()->setCurrentIndex(index, command | QItemSelectionModel::Rows);
    scrollTo(index, PositionAtCenter);
    horizontalScrollBar()->setValue(left);
}

void TDNodeVirtualStringTree::EditColumn(const TDNode& component, int column) {
    if (const TTreeRow* row = FindNodeOfComponent(component)) {
        SelectRow(*row, true, column);
        edit(IndexOf(*row, column), AllEditTriggers, nullptr);
    }
}

void TDNodeVirtualStringTree::Reveal(TDNode& component) {
    if (!FindNodeOfComponent(component)) {
        for (const TDNode* owner = component.GetOwner(); owner; owner = owner->GetOwner()) {
            if (TDCtrl* controller = GetComponentController(*owner)) {
                controller->SetDetails(true);
                break;
            }
        }
    }
    PostSelect(component, false);
}

void TDNodeVirtualStringTree::Expand() {
    TTreeRow& root = RootRow();
    const auto selected = SelectedRows();
    ExpandDeepest(selected.empty() ? root : *selected.front());
    if (const TTreeRow* child = selected.empty() ? nullptr : NextChild(selected.front())) {
        SelectRow(*child, true);
    }
    scheduleDelayedItemsLayout();
}

void TDNodeVirtualStringTree::Collapse() {
    const auto selected = SelectedRows();
    // A selected row hidden in a closed one acts as that closed row, so that nothing inside it changes or opens.
    TTreeRow* const row = selected.empty() ? nullptr : &ShownRow(*selected.front());
    if (!row) {
        for (const auto& top : RootRow().Children()) {
            CollapseDeepest(*top);
        }
    } else if (IsOpen(*row)) {
        CollapseDeepest(*row);
    } else {
        // A closed row has nothing left to close, so its parent's subtree drops one level instead; at the top, the
        // whole view's.
        TTreeRow& parent = *row->Parent();
        CollapseDeepest(parent);
        if (parent.Parent()) {
            SelectRow(parent, true);
        }
    }
    scheduleDelayedItemsLayout();
}

void TDNodeVirtualStringTree::Search(const QString& text, bool all, bool select) {
    if (select && all) {
        clearSelection();
    }
    RootRow().Find([&](const TTreeRow& row) {
        if (text.isEmpty() || !row.Controller() || !row.Controller()->GetName().contains(text, Qt::CaseInsensitive)) {
            return false;
        }
        if (select) {
            SelectRow(row, false);
        } else if (!all) {
            selectionModel()->setCurrentIndex(IndexOf(row), QItemSelectionModel::NoUpdate);
        }
        return !all;
    });
}

} // namespace vumo::editor
