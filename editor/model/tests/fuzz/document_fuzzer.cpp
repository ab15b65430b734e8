#include <cstdlib>

#include "editor/model/context/message_store.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/context/undo.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/tests/rig.hpp"
#include "editor/model/tree/node_factory.hpp"

using namespace vumo::editor;

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

/// Does what opening a window on the project does.
void LookAt(TDNode& node) {
    Require(node.GetRootComponent().FindByID(node.GetID()) == &node);
    for (int column = colName; column <= colDescription; ++column) {
        node.GetText(column);
    }
    node.GetImageIndex(nullptr);
    node.GetImageIndex2(nullptr);
    node.GetActiveLocks();
    node.GetChildren(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const test::TRecordingHost host;
    TDNodeContext context;
    context.SetSystemRoot(NewNode<TSmokeControlProject>());
    TDNode& root = *context.GetSystemRoot();
    if (!root.LoadFromXmlStream(QByteArray(data, static_cast<qsizetype>(size)))) {
        Require(!host.Log.empty());
        return 0;
    }
    root.ForAllOfType(TDNode::Class(), LookAt, eIncludeSelf);

    const int nodes = root.ChildTypeCount(TDNode::Class(), true);
    {
        const auto step = root.BeginModify(true, "Delete all");
        root.Clear();
    }
    context.GetUndoRedo().Undo();
    context.GetMessageStore().ExecuteAll();
    Require(root.ChildTypeCount(TDNode::Class(), true) == nodes);
    return 0;
}
