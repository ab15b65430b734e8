#pragma once

#include <QString>
#include <vector>

#include "editor/model/support/value_types.hpp"

namespace vumo::editor {

class TDCtrl;
class TDNode;

/// A view of a node tree, as the model sees it. It registers with its context and leaves before it is destroyed.
class IView {
public:
    virtual ~IView() = default;

    virtual QString GetName() const = 0;
    virtual void InitView(TDNode* systemRoot) = 0;
    /// Empties the view and forgets its root controller.
    virtual void Reset() = 0;
    /// Suspends drawing. Calls nest.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    // These three post a message to the node, so that they act once the view shows it.
    virtual void PostSelect(TDNode& component, bool add) = 0;
    virtual void PostEditColumn(TDNode& component, int column) = 0;
    virtual void PostExpand(TDNode& component) = 0;

    virtual TDCtrl* GetRootController() = 0;
    /// Null when the view does not show the node.
    virtual TDCtrl* GetComponentController(const TDNode& component) = 0;
    virtual std::vector<TDNode*> GetSelectedComponents() const = 0;
    /// Null unless exactly one row is selected.
    virtual TDCtrl* GetSelectedController() const = 0;
    virtual void TraceMessage(const QString&) {}

    /// Invalidates the root controller, deeply.
    void Invalidate();
    /// Invalidates the node's controller, if the view shows the node.
    void InvalidateComponent(TUpdateModes mode, const TDNode& component, bool deep, const QString& debugID);
};

} // namespace vumo::editor
