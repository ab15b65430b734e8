#include <algorithm>

#include "editor/model/context/context.hpp"
#include "editor/model/context/message_store.hpp"
#include "editor/model/tree/node.hpp"
#include "editor/model/views/node_views.hpp"
#include "editor/model/views/view.hpp"

namespace vumo::editor {
namespace {

/// Whether the controller's row is there, and shows `node` or has it as a visible child.
bool Shows(const TDCtrl* controller, const TDNode& node) {
    return controller && controller->GetActive() && node.IsVisible(controller);
}

} // namespace

TNodeViews& TDNode::Views() {
    if (!FViews) {
        FViews = std::make_unique<TNodeViews>();
    }
    return *FViews;
}

std::unique_ptr<TDCtrl> TDNode::RegisterController(std::unique_ptr<TDCtrl> controller) {
    TNodeViews::TEntry& entry = Views().Entries[controller->GetView()];
    if (entry.Controller) {
        return controller;
    }
    entry.Controller = std::move(controller);
    for (auto& message : std::exchange(entry.ViewInitMessageQueue, {})) {
        PostMessage(std::move(message));
    }
    return nullptr;
}

void TDNode::DeleteControllers() {
    if (!FViews) {
        return;
    }
    for (auto& [view, entry] : FViews->Entries) {
        if (const auto controller = std::move(entry.Controller)) {
            controller->Clear(true);
        }
    }
}

TDCtrl* TDNode::GetController(const IView* view) const {
    if (!FViews) {
        return nullptr;
    }
    const auto entry = FViews->Entries.find(view);
    return entry == FViews->Entries.end() ? nullptr : entry->second.Controller.get();
}

TDCtrl* TDNode::GetInactiveController(const IView* view) const {
    TDCtrl* controller = GetController(view);
    return controller && !controller->GetActive() ? controller : nullptr;
}

TDNode* TDNode::GetParentInView(const IView* view) const {
    const TDCtrl* controller = GetController(view);
    const TDCtrl* owner = controller ? controller->GetOwner() : nullptr;
    return owner ? owner->GetInstance() : nullptr;
}

void TDNode::RegisterReference(TDNode& reference) {
    // A reference does not sign off when it is deleted; what it leaves behind is swept out before the list grows.
    if (RefList.size() == RefList.capacity()) {
        UnregisterReference(reference);
    }
    RefList.emplace_back(&reference);
}

void TDNode::UnregisterReference(const TDNode& reference) {
    std::erase_if(RefList, [&](const TWeak<TDNode>& entry) { return !entry || entry.Get() == &reference; });
}

bool TDNode::WantsUpdates() const {
    if (!FConstructed || IsLoading()) {
        return false;
    }
    for (const TDNode* node = this; node; node = node->FOwner) {
        if (node->FDestroying) {
            return false;
        }
    }
    const TDNodeContext* context = GetContext();
    return context && !context->LoadingFile && context->GetMessageStore().CurrentNode() != this;
}

void TDNode::Invalidate(TUpdateModes mode, const TDCtrl* ctrl, bool deep, const QString& debugID) {
    if (!WantsUpdates()) {
        return;
    }
    RequestUpdate(mode, ctrl ? ctrl->GetView() : nullptr, deep, debugID);
    for (const TWeak<TDNode>& reference : RefList) {
        if (reference && reference->WantsUpdates()) {
            reference->RequestUpdate(umAllViews, nullptr, false, {});
        }
    }
}

void TDNode::RequestUpdate(TUpdateModes mode, IView* view, bool deep, const QString& debugID) {
    if (FIsDelegate) {
        // A delegate has no row; what it holds shows in its owner's.
        FOwner->RequestUpdate(mode, view, deep, debugID);
        return;
    }
    const TMessageCounter own = Views().CounterOf(view);
    const bool ownerIsDue = FOwner && FOwner->FViews && FOwner->FViews->CounterOf(view).PendingDeep > 0;
    if (deep ? own.PendingDeep > 0 || ownerIsDue : own.Pending > 0) {
        return;
    }
    auto message = std::make_unique<TUpdateMessage>(view, QString("'%1:%2'.Invalidate").arg(ClassName(), GetName()));
    message->Deep = deep;
    message->DebugID = QString("%1(%2): %3").arg(GetName(), ClassName(), debugID);
    message->UpdateMode = mode;
    TraceMessage("Invalidate");
    PostMessage(std::move(message));
}

void TDNode::OnUpdate(bool deep, const QString& debugID) {
    const TDNodeContext* context = GetContext();
    if (!FConstructed || !context) {
        return;
    }
    TraceMessage("OnUpdate (" + debugID + (deep ? ") - deep" : ")"));
    for (IView* view : std::vector(context->Views())) {
        // The root controller of a view may stand for a node further down, which a change of the root concerns too.
        if (TDCtrl* root = FOwner ? nullptr : view->GetRootController()) {
            root->Invalidate(umCurrentView, deep, debugID);
        }
        if (TDCtrl* controller = GetController(view); Shows(controller, *this)) {
            controller->OnUpdate(deep, debugID);
        } else {
            InvalidateShownOwner(*view, debugID);
        }
        InvalidateReferences(*view);
    }
}

void TDNode::InvalidateReferences(IView& view) const {
    // A view may show parts of a target below the reference, so a change anywhere in the target concerns it.
    for (const TDNode* node = this; node && !node->FDestroying; node = node->FOwner) {
        for (const TWeak<TDNode>& reference : std::vector(node->RefList)) {
            if (reference && !reference->FIsDelegate) {
                view.InvalidateComponent(umCurrentView, *reference, true, {});
            }
        }
    }
}

void TDNode::InvalidateShownOwner(const IView& view, const QString& debugID) const {
    for (const TDNode* owner = FOwner; owner; owner = owner->FOwner) {
        if (TDCtrl* controller = owner->GetController(&view); Shows(controller, *this)) {
            controller->Invalidate(umCurrentView, true, debugID + " (not found, updating owner)");
            return;
        }
    }
}

void TDNode::PostMessage(std::unique_ptr<TDMessage> message) {
    if (TDNodeContext* context = GetContext()) {
        context->GetMessageStore().PutMessage(*this, std::move(message));
    }
}

void TDNode::HandleMessage(TDMessage& message) {
    message.Execute(*this);
}

} // namespace vumo::editor
