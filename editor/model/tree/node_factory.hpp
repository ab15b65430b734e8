#pragma once

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// Takes a node through its two phases of construction. Use the functions below.
class TNodeFactory {
public:
    /// The first phase. Throws EAssumption for a class whose constructor needs arguments.
    static TNodePtr Construct(const TDNodeClass& type);

    static void FinishRoot(TDNode& node);
    static TDNode& FinishChild(TNodePtr node, TDNode& owner);
    static void FinishDelegate(TDNode& node, TDNode& owner);
};

/// A node without an owner. The arguments go to its constructor.
template <class T, class... Arguments>
TOwned<T> NewNode(Arguments&&... arguments) {
    TOwned<T> node(new T(std::forward<Arguments>(arguments)...));
    TNodeFactory::FinishRoot(*node);
    return node;
}

/// A new last child of `owner`. The arguments go to its constructor.
template <class T, class... Arguments>
T& CreateNode(TDNode& owner, Arguments&&... arguments) {
    return static_cast<T&>(TNodeFactory::FinishChild(TNodePtr(new T(std::forward<Arguments>(arguments)...)), owner));
}

/// A sub-object, for `owner` to keep in a member.
template <class T>
TOwned<T> CreateDelegate(TDNode& owner) {
    TOwned<T> node(new T);
    TNodeFactory::FinishDelegate(*node, owner);
    return node;
}

/// For a class chosen at run time. A failure is logged and gives null.
TNodePtr NewNode(const TDNodeClass& type);
TDNode* CreateNode(const TDNodeClass& type, TDNode& owner);
/// An unknown class gives null and logs nothing.
TDNode* CreateNodeByClassName(const QString& className, TDNode& owner);

} // namespace vumo::editor
