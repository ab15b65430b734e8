#include "editor/model/tree/node_factory.hpp"

#include "editor/model/classes/node_class.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/text.hpp"

namespace vumo::editor {

TNodePtr TNodeFactory::Construct(const TDNodeClass& type) {
    CheckAssumption(type.FConstruct && !type.IsDelegate(), type.ClassName());
    return TNodePtr(type.FConstruct());
}

void TNodeFactory::FinishRoot(TDNode& node) {
    node.FID = NewNodeID();
    node.Create();
    node.FConstructed = true;
}

TDNode& TNodeFactory::FinishChild(TNodePtr node, TDNode& owner) {
    node->FID = NewNodeID();
    TDNode& child = owner.InsertComponent(std::move(node));
    try {
        child.Create();
    } catch (...) {
        child.Free();
        throw;
    }
    child.FConstructed = true;
    return child;
}

void TNodeFactory::FinishDelegate(TDNode& node, TDNode& owner) {
    node.FOwner = &owner;
    node.FIsDelegate = true;
    node.Create();
    node.FConstructed = true;
}

TNodePtr NewNode(const TDNodeClass& type) {
    try {
        TNodePtr node = TNodeFactory::Construct(type);
        TNodeFactory::FinishRoot(*node);
        return node;
    } catch (const std::exception& error) {
        LogError(error);
        return nullptr;
    }
}

TDNode* CreateNode(const TDNodeClass& type, TDNode& owner) {
    try {
        return &TNodeFactory::FinishChild(TNodeFactory::Construct(type), owner);
    } catch (const std::exception& error) {
        owner.LogError(error);
        return nullptr;
    }
}

TDNode* CreateNodeByClassName(const QString& className, TDNode& owner) {
    const TDNodeClass* type = FindNodeClass(className);
    return type ? CreateNode(*type, owner) : nullptr;
}

} // namespace vumo::editor
