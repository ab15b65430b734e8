#include "editor/model/views/controller.hpp"

#include "editor/model/views/features.hpp"

namespace vumo::editor {

TDCtrl::TDCtrl(TDNode& component, IView* view)
    : Expanded(component.GetExpanded()), FComponent(&component), FView(view), FDetails(component.GetDetails()) {}

TDNode* TDCtrl::GetInstance() const {
    return FComponent ? &FComponent->GetInstance(this) : nullptr;
}

TDNodeContext* TDCtrl::GetContext() const {
    return FComponent ? FComponent->GetContext() : nullptr;
}

QString TDCtrl::GetName() const {
    return FComponent ? FComponent->GetName() : QString();
}

QString TDCtrl::GetID() const {
    return FComponent ? FComponent->GetID() : QString();
}

void TDCtrl::SetDetails(bool value) {
    const bool changed = std::exchange(FDetails, value) != value;
    TDNode* node = GetInstance();
    if (!node) {
        return;
    }
    for (const TNodePtr& child : node->Components()) {
        if (TDCtrl* controller = child->GetController(FView)) {
            controller->SetDetails(value);
        } else {
            child->SetDetails(value);
        }
    }
    if (changed) {
        node->Modification();
        Invalidate(umCurrentView, true, "Details changed");
    }
}

void TDCtrl::Clear(bool recursive) {
    for (int i = 0; recursive && i < ChildControllerCount(); ++i) {
        if (TDCtrl* child = GetControllerChild(i)) {
            child->Clear(true);
        }
    }
}

void TDCtrl::Invalidate(TUpdateModes mode, bool deep, const QString& debugID) {
    if (TDNode* node = GetInstance()) {
        node->Invalidate(mode, this, deep, debugID);
    }
}

std::vector<TDNode*> TDCtrl::GetChildren() const {
    const TDNode* node = GetInstance();
    return node ? node->GetChildren(this) : std::vector<TDNode*>{};
}

int TDCtrl::ChildCount() const {
    return static_cast<int>(GetChildren().size());
}

TDNode* TDCtrl::GetChild(int index) const {
    const auto children = GetChildren();
    return index >= 0 && index < std::ssize(children) ? children[index] : nullptr;
}

int TDCtrl::ChildIndex() const {
    const TDNode* node = GetInstance();
    return node ? node->ChildIndex() : -1;
}

QString TDCtrl::GetText(int column) const {
    const TDNode* node = GetInstance();
    return node ? node->GetText(column) : QString();
}

TImageRef TDCtrl::GetImageIndex() const {
    const TDNode* node = GetInstance();
    return node ? node->GetImageIndex(this) : TImageRef{};
}

TImageRef TDCtrl::GetImageIndex2() const {
    const TDNode* node = GetInstance();
    return node ? node->GetImageIndex2(this) : TImageRef{};
}

void TDCtrl::ChangeFontSettings(int column, TCellFont& font, bool selectedRow, bool selectedColumn) const {
    if (const TDNode* node = GetInstance()) {
        node->ChangeFontSettings(column, font, selectedRow, selectedColumn);
    }
}

TLockKinds TDCtrl::GetActiveLocks() const {
    const TDNode* node = GetInstance();
    return node ? node->GetActiveLocks() : TLockKinds{};
}

void TDCtrl::GetFeatures(TFeatureList& list, const TDCtrlArray& sourceControllers) const {
    const TDNode* node = GetInstance();
    if (!node) {
        return;
    }
    node->GetFeatures(this, list);
    list.RemoveIf([&](const TFeature& feature) {
        return feature.AddedClass() && !node->Included(*feature.AddedClass(), FDetails);
    });
    for (const auto& feature : list) {
        feature->SourceControllers = sourceControllers;
    }
}

bool TDCtrl::PerformAction(TNodeAction& action) {
    TDNode* node = GetInstance();
    action.Ctrl = this;
    return node && node->PerformAction(action);
}

bool TDCtrl::DropAllowed(const TDNode& dropped) const {
    const TDNode* node = GetInstance();
    return node && node->DropAllowed(this, dropped);
}

bool TDCtrl::AcceptLinkDrop(const TDCtrl& target, const TDCtrl& dropped) const {
    const TDNode* node = GetInstance();
    return node && target.GetInstance() && dropped.GetInstance() &&
           node->AcceptLinkDrop(*target.GetInstance(), *dropped.GetInstance());
}

bool TDCtrl::RemoveOnDrop(const TDCtrl& target) const {
    const TDNode* node = GetInstance();
    return node && target.GetInstance() && node->RemoveOnDrop(*target.GetInstance());
}

void TDCtrl::CustomDrop(TDNode& dropped) {
    if (TDNode* node = GetInstance()) {
        node->CustomDrop(dropped);
    }
}

TDNode* TDCtrl::InsertComponent(TDNode& component) {
    TDNode* node = GetInstance();
    return node ? &node->InsertComponent(component) : nullptr;
}

} // namespace vumo::editor
