#include "editor/model/context/context.hpp"

#include "editor/model/context/message_store.hpp"
#include "editor/model/context/undo.hpp"
#include "editor/model/host.hpp"
#include "editor/model/views/node_views.hpp"
#include "editor/model/views/view.hpp"

namespace vumo::editor {
namespace {

/// A context that is gone leaves a gap, so that an event still on its way cannot reach another one.
std::vector<TDNodeContext*>& Contexts() {
    static std::vector<TDNodeContext*> contexts;
    return contexts;
}

} // namespace

TDNodeContext::TDNodeContext()
    : FIndex(static_cast<int>(Contexts().size())),
      FMessageStore(std::make_unique<TDMessageStore>(*this)),
      FUndoRedo(std::make_unique<TUndoRedoState>(*this)) {
    Contexts().push_back(this);
}

TDNodeContext::~TDNodeContext() {
    SetSystemRoot(nullptr);
    Contexts()[FIndex] = nullptr;
}

TDNodeContext* TDNodeContext::GetContextByIndex(int index) {
    if (index < 0 || index >= std::ssize(Contexts())) {
        AddLogMessage({}, ltSystemError, 0, "Argument out of range");
        return nullptr;
    }
    return Contexts()[index];
}

void TDNodeContext::SetSystemRoot(TNodePtr root) {
    if (TNodePtr previous = std::move(FSystemRoot)) {
        previous->FContext = nullptr;
    }
    FSystemRoot = std::move(root);
    if (FSystemRoot) {
        FSystemRoot->FContext = this;
    }
}

bool TDNodeContext::Verify(const TDNode* node) const {
    return FSystemRoot && FSystemRoot->VerifyChild(node);
}

void TDNodeContext::Clear() {
    for (IView* view : FViews) {
        view->Reset();
    }
    if (FSystemRoot) {
        FSystemRoot->BeforeCloseAll();
    }
    SetSystemRoot(nullptr);
    FMessageStore->Clear();
    FUndoRedo->Clear();
    FModified = false;
}

void TDNodeContext::SetModified(bool value) {
    if (std::exchange(FModified, value) != value && OnModified) {
        OnModified();
    }
}

void TDNodeContext::BeginModify(const QString& id, bool includeSubComponents) {
    FUndoRedo->BeginModify(id, includeSubComponents);
}

void TDNodeContext::EndModify(bool modified, const QString& description) {
    FUndoRedo->EndModify(modified, description);
    if (modified) {
        SetModified(true);
    }
}

void TDNodeContext::PostDelete(TDNode& node) {
    if (node.GetOwner()) {
        node.FDeletionPosted = true;
        node.GetOwner()->Modification();
        node.PostMessage(std::make_unique<TDeleteMessage>());
    }
}

void TDNodeContext::AddView(IView& view) {
    FViews.push_back(&view);
}

void TDNodeContext::RemoveView(IView& view) {
    std::erase(FViews, &view);
    FMessageStore->RemoveView(view);
    if (FSystemRoot) {
        ForgetView(*FSystemRoot, view);
    }
}

void TDNodeContext::ForgetView(TDNode& node, const IView& view) {
    if (node.FViews) {
        node.FViews->Entries.erase(&view);
    }
    for (const TNodePtr& child : node.Components()) {
        ForgetView(*child, view);
    }
}

void TDNodeContext::InitViews() {
    for (IView* view : FViews) {
        view->InitView(FSystemRoot.get());
    }
}

void TDNodeContext::Invalidate() {
    if (FSystemRoot) {
        FSystemRoot->Invalidate(true, "Context Invalidate");
    }
}

} // namespace vumo::editor
