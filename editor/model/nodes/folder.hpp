#pragma once

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// Groups children. What it shows, offers and accepts is decided by its nearest owner that is not a folder.
class TFolder : public TDNode {
    VUMO_NODE_CLASS(TDNode)

    using TDNode::Included;
    bool Included(const TDNodeClass& type, bool details) const override;
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    bool PerformAction(TNodeAction& action) override;
    bool SubComponentSupported(const TDCtrl* ctrl, const TDNodeClass& type) const override;
    TDNode& GetUndoNode(const TFeature& feature) override;

protected:
    void Create() override;

private:
    TDNode* Decider() const;
};

} // namespace vumo::editor
