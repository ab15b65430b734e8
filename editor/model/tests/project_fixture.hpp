#pragma once

#include <stdexcept>

#include <gtest/gtest.h>

#include "editor/model/context/modify_scope.hpp"
#include "editor/model/context/undo.hpp"
#include "editor/model/tests/rig.hpp"
#include "editor/model/tests/sample_project.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace vumo::editor::test {

/// A new project with a view. A test fails when it leaves something in the log that it has not taken.
class Project : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(host.TakeLog(), QStringList()); }

    /// The first node of that class and name, by default in the whole project. An undo makes nodes anew, so look again.
    template <class T = TDNode>
    T& Named(const QString& name, const TDNode* below = nullptr) {
        for (TDNode* node : (below ? *below : project.Root()).FindAllByName(name)) {
            if (T* found = ObjectAs<T>(node)) {
                return *found;
            }
        }
        throw std::runtime_error("No node " + name.toStdString());
    }

    template <class T>
    T& Add(TDNode& owner, const QString& name) {
        T& node = CreateNode<T>(owner);
        node.SetName(name);
        return node;
    }

    void Reopen() { ASSERT_TRUE(project.Open(project.Root().SaveToXmlStream())); }

    TRecordingHost host;
    TSampleProject project;
    TRecordingView view{project};
    TUndoRedoState& history = project.GetUndoRedo();
};

} // namespace vumo::editor::test
