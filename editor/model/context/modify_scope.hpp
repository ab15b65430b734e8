#pragma once

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// Brackets one change by the user: it is opened by TDNode::BeginModify and ends with its scope, also after an error.
/// The outermost bracket of a document becomes one undo step, provided that it counted a Modification of the node or,
/// when deep, of its subtree. With the option Undo off it does nothing.
class TModifyScope {
public:
    TModifyScope(TDNode& node, bool deep, QString description);
    ~TModifyScope() { EndModify(); }

    TModifyScope(const TModifyScope&) = delete;
    TModifyScope& operator=(const TModifyScope&) = delete;

    /// Ends the bracket early.
    void EndModify();

    /// The undo step's caption. It can be changed until the bracket ends.
    QString Description;

private:
    friend class TDNode;

    /// Both stay null in a bracket inside another one on the same node.
    TWeak<TDNode> FNode;
    TDNodeContext* FContext = nullptr;
    bool FDeep;
    int FSavedModifications = 0;
};

} // namespace vumo::editor
