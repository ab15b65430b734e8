#include "editor/model/nodes/folder.hpp"

#include "editor/model/classes/class_builder.hpp"

namespace vumo::editor {

VUMO_DESCRIBE_NODE_CLASS(TFolder, .Image(60))

void TFolder::Create() {
    Inherited::Create();
    SetDescription("Folder");
}

TDNode* TFolder::Decider() const {
    TDNode* owner = GetOwner();
    while (owner && owner->Is<TFolder>()) {
        owner = owner->GetOwner();
    }
    return owner;
}

bool TFolder::Included(const TDNodeClass& type, bool details) const {
    const TDNode* decider = Decider();
    return !decider || decider->Included(type, details);
}

void TFolder::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    if (const TDNode* decider = Decider()) {
        decider->GetFeatures(ctrl, list);
    }
}

bool TFolder::PerformAction(TNodeAction& action) {
    TDNode* decider = Decider();
    action.Instance = this;
    return !decider || decider->PerformAction(action);
}

bool TFolder::SubComponentSupported(const TDCtrl* ctrl, const TDNodeClass& type) const {
    const TDNode* decider = Decider();
    return decider && decider->SubComponentSupported(ctrl, type);
}

TDNode& TFolder::GetUndoNode(const TFeature& feature) {
    // The action runs on the decider and may change it.
    TDNode* decider = Decider();
    return decider ? decider->GetUndoNode(feature) : *this;
}

} // namespace vumo::editor
