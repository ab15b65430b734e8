#include "editor/ui/tree/tree_row.hpp"

#include <algorithm>
#include <unordered_map>

#include "editor/ui/app/guarded.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {

TXmlVirtualStringTreeController::TXmlVirtualStringTreeController(TDNode& component, TDNodeVirtualStringTree& view)
    : TDCtrl(component, &view), FTree(view) {}

TDCtrl* TXmlVirtualStringTreeController::GetOwner() const {
    return FRow && FRow->Parent() ? FRow->Parent()->Controller() : nullptr;
}

TDCtrl* TXmlVirtualStringTreeController::FindOwnerByComponentType(const TDNodeClass& type) const {
    for (const TTreeRow* row = FRow ? FRow->Parent() : nullptr; row && row->Parent(); row = row->Parent()) {
        if (const TDNode* component = row->Component(); component && component->InheritsFrom(type)) {
            return row->Controller();
        }
    }
    return nullptr;
}

int TXmlVirtualStringTreeController::ChildControllerCount() const {
    return FRow ? static_cast<int>(FRow->FChildren.size()) : 0;
}

TDCtrl* TXmlVirtualStringTreeController::GetControllerChild(int index) const {
    return index >= 0 && index < ChildControllerCount() ? FRow->FChildren[index]->Controller() : nullptr;
}

void TXmlVirtualStringTreeController::Clear(bool recursive) {
    TDCtrl::Clear(recursive);
    if (FRow) {
        FRow->Unbind();
    }
}

void TXmlVirtualStringTreeController::OnUpdate(bool, const QString&) {
    FTree.Refresh();
}

TTreeRow* TTreeRow::Sibling(int distance) const {
    const int index = FIndex + distance;
    return FParent && index >= 0 && index < std::ssize(FParent->FChildren) ? FParent->FChildren[index].get() : nullptr;
}

const TTreeRow::TList& TTreeRow::Children() {
    if (!std::exchange(FChildrenKnown, true)) {
        const auto components = ChildComponents();
        Arrange(components);
        for (const auto& child : FChildren) {
            child->Bind(components[child->FIndex]);
        }
    }
    return FChildren;
}

TTreeRow* TTreeRow::Find(const std::function<bool(TTreeRow&)>& test) {
    for (const auto& child : Children()) {
        if (TTreeRow* found = test(*child) ? child.get() : child->Find(test)) {
            return found;
        }
    }
    return nullptr;
}

void TTreeRow::SetExpanded(bool value) const {
    if (FController) {
        FController->Expanded = value;
    }
}

void TTreeRow::Bind(TDNode* component) {
    TDCtrl* controller = component ? component->GetInactiveController(&FView) : nullptr;
    const bool canUseNodesController = FOwnController && controller;
    if (component && Component() == component && !canUseNodesController) {
        return;
    }
    Unbind();
    FOwnController.reset();
    if (!component) {
        return;
    }
    if (!controller) {
        auto created = FView.CreateController(*component);
        controller = created.get();
        FOwnController = component->RegisterController(std::move(created));
    }
    FController = static_cast<TXmlVirtualStringTreeController*>(controller);
    FController->FRow = this;
    FController->Expanded = FWasExpanded.value_or(FController->Expanded);
    FID = component->GetID();
}

void TTreeRow::Unbind() {
    if (auto* controller = std::exchange(FController, {}).Get()) {
        FWasExpanded = controller->Expanded;
        controller->FRow = nullptr;
    }
}

std::vector<TDNode*> TTreeRow::ChildComponents() const {
    return Guarded([&] { return FController ? FController->GetChildren() : std::vector<TDNode*>(); });
}

void TTreeRow::Reconcile(const std::function<void()>& beforeChange, TList& removed) {
    if (!FChildrenKnown) {
        return;
    }
    const auto components = ChildComponents();
    if (!std::ranges::equal(FChildren, components, {}, &TTreeRow::FID, &TDNode::GetID)) {
        beforeChange();
        for (auto& row : Arrange(components)) {
            row->FIndex = -1;
            if (row->FController) {
                row->FController->Clear(true);
            }
            removed.push_back(std::move(row));
        }
    }
    for (const auto& child : FChildren) {
        child->Bind(components[child->FIndex]);
        child->Reconcile(beforeChange, removed);
    }
}

TTreeRow::TList TTreeRow::Arrange(const std::vector<TDNode*>& components) {
    TList previous = std::exchange(FChildren, {});
    std::unordered_map<QString, std::unique_ptr<TTreeRow>*> byID;
    for (auto& row : previous) {
        byID.emplace(row->FID, &row);
    }
    for (const TDNode* component : components) {
        const auto known = byID.extract(component->GetID());
        FChildren.push_back(known ? std::move(*known.mapped()) : std::make_unique<TTreeRow>(FView, this));
        FChildren.back()->FIndex = static_cast<int>(FChildren.size()) - 1;
    }
    std::erase(previous, nullptr);
    return previous;
}

} // namespace vumo::editor
