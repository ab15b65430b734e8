#pragma once

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

using TDCtrlArray = std::vector<TWeak<TDCtrl>>;

/// Stands for one node in one view. A view's own controller class decides where that view departs from the node's
/// answers. Hand a new controller to TDNode::RegisterController, and hold it by TWeak: it goes with its node.
class TDCtrl : public TTracked {
public:
    /// Takes Expanded and Details from the node.
    TDCtrl(TDNode& component, IView* view);
    virtual ~TDCtrl() = default;

    bool Expanded;
    /// When set, Include is not asked.
    bool Visible = false;

    IView* GetView() const { return FView; }
    TDNodeContext* GetContext() const;
    /// The node as this view shows it; null once the node is gone.
    virtual TDNode* GetInstance() const;
    template <class T>
    bool ComponentIs() const {
        return ObjectAs<T>(GetInstance()) != nullptr;
    }
    QString GetName() const;
    QString GetID() const;
    bool GetDetails() const { return FDetails; }
    /// Also sets the children's controllers, or the children themselves where they have none.
    void SetDetails(bool value);

    // The controller's place in its view

    /// Whether the controller is bound to a row.
    virtual bool GetActive() const { return true; }
    virtual TDCtrl* GetOwner() const { return nullptr; }
    virtual int ChildControllerCount() const { return 0; }
    virtual TDCtrl* GetControllerChild(int /*index*/) const { return nullptr; }
    /// Lets go of the row. The node calls it before it deletes the controller.
    virtual void Clear(bool recursive);
    virtual void OnUpdate(bool /*deep*/, const QString& /*debugID*/) {}
    void Invalidate(TUpdateModes mode, bool deep, const QString& debugID);

    // What the row shows

    virtual bool Include(const TDNode& /*child*/) const { return true; }
    virtual std::vector<TDNode*> GetChildren() const;
    int ChildCount() const;
    TDNode* GetChild(int index) const;
    int ChildIndex() const;
    virtual QString GetText(int column) const;
    virtual TImageRef GetImageIndex() const;
    virtual TImageRef GetImageIndex2() const;
    virtual void ChangeFontSettings(int column, TCellFont& font, bool selectedRow, bool selectedColumn) const;

    // What the row offers

    virtual TLockKinds GetActiveLocks() const;
    /// The node's features, to be run on `sourceControllers`, without those that would add a child hidden here.
    virtual void GetFeatures(TFeatureList& list, const TDCtrlArray& sourceControllers) const;
    virtual bool PerformAction(TNodeAction& action);
    virtual bool DropAllowed(const TDNode& dropped) const;
    virtual bool AcceptLinkDrop(const TDCtrl& target, const TDCtrl& dropped) const;
    virtual bool RemoveOnDrop(const TDCtrl& target) const;
    virtual void CustomDrop(TDNode& dropped);
    /// Moves a node below this one. Null when this one is gone.
    virtual TDNode* InsertComponent(TDNode& component);

private:
    TWeak<TDNode> FComponent;
    IView* FView;
    bool FDetails;
};

} // namespace vumo::editor
