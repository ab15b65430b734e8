#include "editor/ui/editing/drop.hpp"

#include <algorithm>

#include "editor/model/context/modify_scope.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {

Qt::DropAction TDrop::Effect() const {
    if (!Target().Component() || !DragNode.Component() || Dragged.empty()) {
        return Qt::IgnoreAction;
    }
    if (AcceptsMove()) {
        return Shift ? Qt::CopyAction : Qt::MoveAction;
    }
    return AcceptsLink() ? Qt::LinkAction : Qt::IgnoreAction;
}

bool TDrop::AcceptsMove() const {
    const bool dragLinkOnly = DragNode.Controller()->GetActiveLocks().Contains(lkPosition);
    const TDNode& target = *Target().Component();
    // Nodes are compared and not rows, since the drag may come from another view.
    return !dragLinkOnly && std::ranges::all_of(Dragged, [&](const TTreeRow* row) {
        const TDNode& dragged = *row->Component();
        const bool intoItself = &dragged == &target || target.ChildOf(dragged);
        const bool alreadyThere = OnNode && row->Parent()->Component() == &target;
        return !intoItself && !alreadyThere && Target().Controller()->DropAllowed(dragged) &&
               !dragged.GetActiveLocks().Contains(lkDrop);
    });
}

bool TDrop::AcceptsLink() const {
    return OnNode && Dragged.size() == 1 && !Row.Component()->GetActiveLocks().Contains(lkDrop) &&
           Row.Controller()->AcceptLinkDrop(*Row.Controller(), *Dragged.front()->Controller());
}

void TDrop::Execute() const {
    const Qt::DropAction effect = Effect();
    if (effect == Qt::LinkAction) {
        Link();
    } else if (effect != Qt::IgnoreAction) {
        MoveOrCopy();
    }
}

void TDrop::Link() const {
    TDNode& target = *Row.Component();
    TDNode& dragged = *DragNode.Component();
    const auto step = target.BeginModify(true, "Drop " + dragged.GetName());
    auto& reference = CreateNode<TReference>(target);
    reference.SetTarget(&dragged);
    View.SelectComponent(&reference, true);
}

void TDrop::MoveOrCopy() const {
    TDCtrl& target = *Target().Controller();
    // Moving a node unbinds the rows below it, so all is read from the rows first.
    std::vector<std::pair<TWeak<TDNode>, bool>> nodes;
    TDNode* anchor = View.GetRoot();
    for (const TTreeRow* row : Dragged) {
        nodes.emplace_back(row->Component(), row->Controller()->RemoveOnDrop(target));
        anchor = CommonOwner(anchor, row->Component()->GetOwner());
    }
    const auto step = anchor->BeginModify(true, Shift ? "Copy Components" : "Move Components");
    for (const auto& [node, removeOnDrop] : nodes) {
        Guarded([&] {
            if (node && removeOnDrop) {
                target.InsertComponent(Shift ? node->Replicate(true, false) : *node);
            } else if (node) {
                target.CustomDrop(*node);
            }
        });
    }
    target.Expanded = true;
}

} // namespace vumo::editor
