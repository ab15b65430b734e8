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

int DeepestExpandedLevel(TTreeRow& row) {
    int deepest = row.Level();
    if (IsOpen(row)) {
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

/// The first child of the row, or else of the next sibling that has any.
TTreeRow* NextChild(TTreeRow* row) {
    while (row && row->Children().empty()) {
        row = row->Sibling(+1);
    }
    return row ? row->Children().front().get() : nullptr;
}

/// Opens `levels` more levels, or closes them, below the row; for the root row, below each row of the top level.
void ChangeDepth(TTreeRow& row, int levels) {
    if (row.Parent()) {
        ExpandToLevel(row, DeepestExpandedLevel(row) + levels);
        return;
    }
    for (const auto& child : row.Children()) {
        ChangeDepth(*child, levels);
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
    ChangeDepth(selected.empty() ? root : *selected.front(), +1);
    if (const TTreeRow* child = selected.empty() ? nullptr : NextChild(selected.front())) {
        SelectRow(*child, true);
    }
    scheduleDelayedItemsLayout();
}

void TDNodeVirtualStringTree::Collapse() {
    TTreeRow* row = &RootRow();
    if (const auto selected = SelectedRows(); !selected.empty()) {
        row = IsOpen(*selected.front()) ? selected.front() : selected.front()->Parent();
    }
    ChangeDepth(*row, -1);
    if (row->Parent()) {
        SelectRow(*row, true);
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
