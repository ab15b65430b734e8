#pragma once

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

class TDMessageStore;
class TUndoRedoState;

/// Owns one document with its history and its deferred work, and knows the views that show it. A window derives its
/// own context and overrides what concerns its views.
class TDNodeContext {
public:
    TDNodeContext();
    virtual ~TDNodeContext();

    TDNodeContext(const TDNodeContext&) = delete;
    TDNodeContext& operator=(const TDNodeContext&) = delete;

    /// Names the context in posted events. It is never given to another context.
    int Index() const { return FIndex; }
    /// Null for a context that is gone; an index that was never given out is also logged.
    static TDNodeContext* GetContextByIndex(int index);

    TDNode* GetSystemRoot() const { return FSystemRoot.get(); }
    /// Deletes the previous root.
    void SetSystemRoot(TNodePtr root);
    /// Whether the node is in the document.
    bool Verify(const TDNode* node) const;
    /// Resets the views and drops the document, the messages and the history. Modified turns false without notice.
    virtual void Clear();

    bool GetModified() const { return FModified; }
    virtual void SetModified(bool value);
    /// Called when Modified changes.
    std::function<void()> OnModified;
    /// Set while a file is read: nodes then ask for no view updates.
    bool LoadingFile = false;

    TDMessageStore& GetMessageStore() const { return *FMessageStore; }
    TUndoRedoState& GetUndoRedo() const { return *FUndoRedo; }
    void BeginModify(const QString& id, bool includeSubComponents);
    void EndModify(bool modified, const QString& description);
    /// Whether module definitions may be changed and locks are lifted.
    virtual bool EditAllowed(const TDNode&) const { return false; }
    /// Deletes a node once the messages before it have run. Documents, and so undo steps, leave it out from now on.
    void PostDelete(TDNode& node);

    const std::vector<IView*>& Views() const { return FViews; }
    void AddView(IView& view);
    /// Also deletes the view's controllers and messages.
    void RemoveView(IView& view);
    virtual void InitViews();
    /// Called after an undo or a redo.
    virtual void Reinit() { Invalidate(); }
    void Invalidate();
    virtual IView* FocusedView() const { return nullptr; }
    virtual TDNode* SelectedComponent() const { return nullptr; }
    virtual void FocusedViewSelectComponent(TDNode&) {}
    virtual void AllViewsSelectShowComponent(TDNode&) {}
    virtual void TraceMessage(const QString&) {}

private:
    static void ForgetView(TDNode& node, const IView& view);

    int FIndex;
    bool FModified = false;
    std::vector<IView*> FViews;
    std::unique_ptr<TDMessageStore> FMessageStore;
    std::unique_ptr<TUndoRedoState> FUndoRedo;
    TNodePtr FSystemRoot;
};

} // namespace vumo::editor
