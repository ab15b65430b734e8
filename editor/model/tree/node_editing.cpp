#include "editor/model/context/context.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/host.hpp"
#include "editor/model/tree/node.hpp"

namespace vumo::editor {

TModifyScope::TModifyScope(TDNode& node, bool deep, QString description)
    : Description(std::move(description)), FDeep(deep) {
    if (!Options().Undo || node.FOpenScope) {
        return;
    }
    FContext = node.GetContext();
    if (FContext) {
        FContext->BeginModify(node.GetID(), deep);
    }
    FNode = &node;
    FSavedModifications = node.GetModifications(deep);
    node.FOpenScope = this;
}

void TModifyScope::EndModify() {
    TDNode* node = std::exchange(FNode, {}).Get();
    if (node) {
        node->FOpenScope = nullptr;
    }
    if (TDNodeContext* context = std::exchange(FContext, nullptr)) {
        context->EndModify(node && node->GetModifications(FDeep) != FSavedModifications, Description);
    }
}

TModifyScope TDNode::BeginModify(bool deep, const QString& description) {
    return {*this, deep, description};
}

void TDNode::Modification() {
    if (FIsDelegate) {
        FOwner->Modification();
        return;
    }
    ++FModifications;
    TDNode* node = this;
    for (; node->FOwner; node = node->FOwner) {
        ++node->FDeepModifications;
    }
    ++node->FDeepModifications;
    if (node->FContext) {
        node->FContext->SetModified(true);
    }
}

void TDNode::ClearModifications() {
    if (FOpenScope) {
        FOpenScope->FSavedModifications = GetModifications(FOpenScope->FDeep);
    }
}

bool TDNode::EditAllowed() const {
    const TDNodeContext* context = GetContext();
    return !context || context->EditAllowed(*this);
}

TLockKinds TDNode::GetActiveLocks() const {
    if (GetContext() && (EditAllowed() || Options().OverrideLocks)) {
        return {};
    }
    TLockKinds locks = Locks;
    for (const TDNode* owner = FOwner; owner; owner = owner->FOwner) {
        locks = locks + owner->ChildLocks;
    }
    return locks - LocksMask;
}

} // namespace vumo::editor
