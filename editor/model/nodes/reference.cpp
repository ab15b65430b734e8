#include "editor/model/nodes/reference.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/context/context.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/tree_index.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {

const TDNodeClass& TReference::Class() {
    static const TDNodeClass description = TClassBuilder<TReference>("TReference")
                                               .Property("TargetID", &TReference::GetTargetID, &TReference::SetTargetID)
                                               .Hidden("Name")
                                               .Hidden("Description")
                                               .Hidden("TargetID")
                                               .Build();
    return description;
}

void TReference::Create() {
    Inherited::Create();
    LocksMask.Include(lkDelete);
    TargetClass = &TDNode::Class();
}

TDNode* TReference::Resolve(bool logFailure) const {
    if ((FRealTargetID.isEmpty() && FTargetID.isEmpty()) || !GetContext()) {
        return nullptr;
    }
    const TDNode& root = GetRootComponent();
    TDNode* target = IfAcceptable(root.FindByID(FRealTargetID.isEmpty() ? FCachedTargetID : FRealTargetID));
    if (!target && FRealTargetID.isEmpty()) {
        target = FindByText();
        if (!target && logFailure) {
            LogMissingTarget(FTargetID);
        }
    }
    RegisterWith(target);
    return target;
}

TDNode* TReference::FindByText() const {
    if (TDNode* target = IfAcceptable(GetRootComponent().FindByID(FTargetID))) {
        return target;
    }
    TDNode* target = TreeIndex().LinkTarget(*TargetClass, FTargetID, [this] { return FindByName(); });
    if (target) {
        FCachedTargetID = target->GetID();
    }
    return target;
}

TDNode* TReference::FindByName() const {
    if (OnFindByName) {
        return IfAcceptable(OnFindByName(FTargetID));
    }
    TDNode* first = nullptr;
    for (TDNode* node : GetRootComponent().FindAllByName(FTargetID)) {
        // The editor saves a link by name only for a target without a stored ID, so such a node is the one meant.
        if (IfAcceptable(node) && !node->ClassType().StoreID()) {
            return node;
        }
        first = first ? first : IfAcceptable(node);
    }
    return first;
}

TDNode* TReference::IfAcceptable(TDNode* node) const {
    return node && node->InheritsFrom(*TargetClass) && !node->Is<TReference>() ? node : nullptr;
}

void TReference::RegisterWith(TDNode* target) const {
    if (FRegisteredWith.Get() == target) {
        return;
    }
    if (FRegisteredWith) {
        FRegisteredWith->UnregisterReference(*this);
    }
    FRegisteredWith = target;
    if (target) {
        target->RegisterReference(const_cast<TReference&>(*this));
    }
}

void TReference::LogMissingTarget(const QString& text) const {
    LogMessage(ltSystemError, 0,
               QString("Failed to locate reference %1 in file %2").arg(text, GetRootComponent().GetSourceFileName()));
}

void TReference::Assign(const QString& realTargetID, const QString& targetID) {
    RegisterWith(nullptr);
    FRealTargetID = realTargetID;
    FTargetID = targetID;
    FCachedTargetID.clear();
}

void TReference::Changed(bool notify) {
    if (notify && OnSetTarget && !IsLoading()) {
        OnSetTarget();
    }
    if (TDNode* owner = GetOwner()) {
        owner->Modification();
        owner->Invalidate(true, QStringLiteral("Set Property Target"));
    }
}

void TReference::SetTarget(TDNode* target) {
    Assign(target ? target->GetID() : QString(), {});
    RegisterWith(target);
    Changed(target != nullptr);
}

QString TReference::GetTargetID() const {
    const TDNode* target = GetTarget();
    return target ? target->GetStoredIdentity() : QString();
}

void TReference::SetTargetID(const QString& text) {
    Assign({}, text);
    Changed(!text.isEmpty());
}

QString TReference::GetRealTargetID() const {
    const TDNode* target = GetTarget();
    return target ? target->GetID() : FRealTargetID;
}

void TReference::SetRealTargetID(const QString& id) {
    Assign(id, {});
    if (TDNode* owner = GetOwner()) {
        owner->Invalidate(true, "Set Property Target");
    }
}

std::optional<QString> TReference::GetStoredText() const {
    if (const TDNode* target = Resolve(false)) {
        return target->GetStoredIdentity();
    }
    return FRealTargetID.isEmpty() ? FTargetID : FRealTargetID;
}

void TReference::ResolveReferences() {
    // A link by name finds its target now, before anyone can rename it.
    Resolve(false);
    Inherited::ResolveReferences();
}

void TReference::AfterLoad() {
    Inherited::AfterLoad();
    const QString text = FTargetID;
    if (text.isEmpty() || !GetContext()) {
        return;
    }
    if (TDNode* target = Resolve(!IsNodeID(text))) {
        SetTarget(target);
        return;
    }
    if (IsNodeID(text)) {
        SetTarget(nullptr);
    }
    LogMissingTarget(text);
}

QString TReference::GetStoredHint() const {
    const TDNode* target = GetTarget();
    return target ? target->GetStoredHint() : Inherited::GetStoredHint();
}

QString TReference::GetText(int column) const {
    const TDNode* target = GetTarget();
    if (!target) {
        return {};
    }
    return column == colName ? target->GetShortestPath(1) : target->GetTextAsReference(column);
}

TImageRef TReference::GetImageIndex(const TDCtrl* ctrl) const {
    const TDNode* target = GetTarget();
    return target ? target->GetImageIndex(ctrl) : TImageRef{};
}

void TReference::ChangeFontSettings(int column, TCellFont& font, bool selectedRow, bool) const {
    if (column == colName) {
        font.Underline = true;
        font.Color = selectedRow ? TTextColor::Yellow : TTextColor::Blue;
    }
}

void TReference::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    list.AddOperation("SelectTarget", "Follow Link");
    Inherited::GetFeatures(ctrl, list);
}

bool TReference::PerformAction(TNodeAction& action) {
    if (TDNode* target = action.Name == "SelectTarget" ? GetTarget() : nullptr) {
        GetContext()->FocusedViewSelectComponent(*target);
    }
    return Inherited::PerformAction(action);
}

VUMO_DESCRIBE_NODE_CLASS(TReferenceDelegate, .Delegate())

bool TReferenceDelegate::SetStoredText(const QString& text) {
    SetTargetID(text);
    return true;
}

} // namespace vumo::editor
