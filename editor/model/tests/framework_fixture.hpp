#pragma once

#include <gtest/gtest.h>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/context/message_store.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/context/undo.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/nodes/tree_component.hpp"
#include "editor/model/tests/rig.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace vumo::editor::test {

/// A class with a property of every kind.
class TSample : public TTreeComponent {
    VUMO_NODE_CLASS(TTreeComponent)

    int Count = 7;
    double Ratio = 0.5;
    double When = 0.5;
    TQualities Quality = qUnknown;
    QStringList Lines;
    TWeak<TSample> Partner;
    TOwned<TReferenceDelegate> Link;

    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;

protected:
    void Create() override;
};

/// A class whose IDs files do not hold.
class TAnonymous : public TDNode {
    VUMO_NODE_CLASS(TDNode)
};

/// A context whose root is a plain node named "Root".
class Framework : public testing::Test {
protected:
    Framework();

    template <class T = TDNode>
    T& Add(TDNode& owner, const QString& name) {
        T& node = CreateNode<T>(owner);
        node.SetName(name);
        return node;
    }

    template <class T = TDNode>
    T& Named(const QString& name) {
        T* node = ObjectAs<T>(Root().FindChildComponentByName(name, eIncludeSelf));
        return node ? *node : throw std::runtime_error("No node " + name.toStdString());
    }

    TDNode& Root() { return *context.GetSystemRoot(); }
    /// Replaces the tree by a plain root with these child elements.
    void Open(const QByteArray& children);
    /// Replaces the tree by what it saves as.
    void Reopen();

    TRecordingHost host;
    TDNodeContext context;
    TUndoRedoState& history = context.GetUndoRedo();
    TDMessageStore& messages = context.GetMessageStore();
};

} // namespace vumo::editor::test
