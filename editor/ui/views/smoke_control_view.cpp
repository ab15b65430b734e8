#include "editor/ui/views/smoke_control_view.hpp"

#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/support/text/text.hpp"

namespace vumo::editor {
namespace {

constexpr int FireCellHeight = 40;

/// In the order of TColumn. The last one takes the width that is left.
std::vector<TTreeColumn> ProjectColumns() {
    return {
        {"Components", 300, 150},    {"Type", 100, 50, false},    {"ID", 100, 50},
        {"Address", 100, 50},        {"Status", 100, 50, false},  {"Product", 150, 50},
        {"Article", 100, 50, false}, {"Function Test", 200, 100}, {"Description", 100, 100},
    };
}

} // namespace

TSmokeControlTreeView::TSmokeControlTreeView(TDNodeVirtualStringTreeContext& context, const QString& name)
    : TDNodeVirtualStringTree(context, name, ProjectColumns()) {
    setFrameShape(NoFrame);
}

QString TSmokeControlTreeView::VirtualTreeGetText(const TDCtrl& controller, int column) const {
    const TDNode& component = *controller.GetInstance();
    if (column == colType) {
        return ReadableName(StripClassPrefix(component.ClassName()));
    }
    if (column == colDescription) {
        return component.GetDescription().isEmpty() ? component.GetStoredHelp() : component.GetDescription();
    }
    return controller.GetText(column);
}

int TSmokeControlTreeView::NodeHeight(const TDNode* component) const {
    return ObjectAs<TFireCell>(component) ? FireCellHeight : TDNodeVirtualStringTree::NodeHeight(component);
}

} // namespace vumo::editor
