#pragma once

#include "editor/model/views/controller.hpp"

namespace vumo::editor {

class TDNodeVirtualStringTree;
class TTreeRow;

/// The controller of a tree view: it knows the row that it is bound to.
class TXmlVirtualStringTreeController : public TDCtrl {
public:
    TXmlVirtualStringTreeController(TDNode& component, TDNodeVirtualStringTree& view);

    /// The nearest controller above this one whose node is of the class. The view's root does not count.
    TDCtrl* FindOwnerByComponentType(const TDNodeClass& type) const;

    bool GetActive() const override { return FRow != nullptr; }
    TDCtrl* GetOwner() const override;
    int ChildControllerCount() const override;
    TDCtrl* GetControllerChild(int index) const override;
    void Clear(bool recursive) override;
    void OnUpdate(bool deep, const QString& debugID) override;

private:
    friend class TTreeRow;

    TDNodeVirtualStringTree& FTree;
    TTreeRow* FRow = nullptr;
};

/// One place in a view. A row is known by its parent and its node's ID, so it stays, selected and expanded as it was,
/// when an undo makes its node anew. A node can have several rows. A row whose node is gone is empty until the view
/// is next brought up to date.
class TTreeRow : public TTracked {
public:
    using TList = std::vector<std::unique_ptr<TTreeRow>>;

    TTreeRow(TDNodeVirtualStringTree& view, TTreeRow* parent) : FView(view), FParent(parent) {}
    ~TTreeRow() { Unbind(); }

    /// Null for the invisible root row.
    TTreeRow* Parent() const { return FParent; }
    /// The position among the parent's rows.
    int Index() const { return FIndex; }
    /// 0 at the top level.
    int Level() const { return FParent ? FParent->Level() + 1 : -1; }
    /// The sibling that many places further down, or null.
    TTreeRow* Sibling(int distance) const;
    /// The rows are made when they are first asked for.
    const TList& Children();
    /// The first row below this one, depth first, that the test accepts.
    TTreeRow* Find(const std::function<bool(TTreeRow&)>& test);

    TXmlVirtualStringTreeController* Controller() const { return FController.Get(); }
    TDNode* Component() const { return FController ? FController->GetInstance() : nullptr; }
    bool GetExpanded() const { return FController && FController->Expanded; }
    void SetExpanded(bool value) const;

    /// Makes the row stand for the node. Null empties it.
    void Bind(TDNode* component);

    /// Makes the rows below this one, as far as they exist, match the document. `beforeChange` is called before any
    /// row comes, goes or moves. Those that go are handed to `removed`, unbound but not yet destroyed.
    void Reconcile(const std::function<void()>& beforeChange, TList& removed);
    /// Whether the row, or one above it, was taken out by Reconcile.
    bool IsRemoved() const { return FIndex < 0 || (FParent && FParent->IsRemoved()); }

private:
    friend class TXmlVirtualStringTreeController;

    void Unbind();
    std::vector<TDNode*> ChildComponents() const;
    /// Gives each node the row that had its ID, or a new one, and returns the rows that are left over.
    TList Arrange(const std::vector<TDNode*>& components);

    TDNodeVirtualStringTree& FView;
    TTreeRow* FParent;
    int FIndex = 0;
    QString FID;
    TWeak<TXmlVirtualStringTreeController> FController;
    /// A node keeps one controller for each view. A further row of that node keeps its own.
    std::unique_ptr<TDCtrl> FOwnController;
    /// The state of the controller that was unbound last, for its successor.
    std::optional<bool> FWasExpanded;
    TList FChildren;
    bool FChildrenKnown = false;
};

} // namespace vumo::editor
