#include <algorithm>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/nodes/folder.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node.hpp"
#include "editor/model/views/controller.hpp"

namespace vumo::editor {

bool TDNode::Included(const TDNodeClass& type, bool details) const {
    const auto exclusion =
        std::ranges::find_if(Exclusions, [&](const auto& entry) { return type.InheritsFrom(*entry.first); });
    if (exclusion == Exclusions.end() || &type == &TFolder::Class()) {
        return true;
    }
    if (EditAllowed()) {
        return !exclusion->second.Contains(details ? vmEditDetailed : vmEditNormal);
    }
    return !exclusion->second.Contains(details ? vmDetailed : vmNormal);
}

bool TDNode::IsVisible(const TDCtrl* ctrl) const {
    if (!FOwner) {
        return true;
    }
    const bool details = ctrl ? ctrl->GetDetails() : FOwner->FDetails;
    return GetVisible() && !FTemporaryCopy && FOwner->Included(ClassType(), details) &&
           (!ctrl || ctrl->Visible || ctrl->Include(*this));
}

std::vector<TDNode*> TDNode::GetChildren(const TDCtrl* ctrl) const {
    std::vector<TDNode*> children;
    for (const TNodePtr& child : FComponents) {
        if (child->IsVisible(ctrl)) {
            children.push_back(&child->GetInstance(ctrl));
        }
    }
    return children;
}

int TDNode::ChildCount(const TDCtrl* ctrl) const {
    return static_cast<int>(GetChildren(ctrl).size());
}

TDNode* TDNode::GetChild(const TDCtrl* ctrl, int index) const {
    const auto children = GetChildren(ctrl);
    return index >= 0 && index < std::ssize(children) ? children[index] : nullptr;
}

int TDNode::ChildIndex() const {
    if (!FOwner) {
        return -1;
    }
    const auto siblings = FOwner->GetChildren(nullptr);
    const auto found = std::ranges::find(siblings, this);
    return found == siblings.end() ? -1 : static_cast<int>(found - siblings.begin());
}

QString TDNode::GetText(int column) const {
    return column == colName ? GetDisplayName() : QString();
}

bool TDNode::SetTextAllowed(const TDCtrl*, int column) const {
    return (column == colName && !GetActiveLocks().Contains(lkName)) ||
           (column == colDescription && !GetActiveLocks().Contains(lkDescription));
}

void TDNode::SetText(TDCtrl*, int column, const QString& value) {
    if (column == colName) {
        try {
            CheckNewName(value);
        } catch (const EConvertError& error) {
            LogError(error, true);
            return;
        }
        const auto step = BeginModify(false, "Changed Name");
        SetName(value);
        Modification();
    } else if (column == colDescription) {
        const auto step = BeginModify(false, "Changed description");
        SetDescription(value);
        Modification();
    }
}

TImageRef TDNode::GetImageIndex(const TDCtrl*) const {
    return {ImageIndex >= 0 ? ImageIndex : ClassType().GetClassImageIndex()};
}

} // namespace vumo::editor
