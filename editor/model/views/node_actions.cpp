#include <algorithm>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/host.hpp"
#include "editor/model/nodes/folder.hpp"
#include "editor/model/tree/node.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {
namespace {

void EditProperties(TDNode& node, TPropertyWindow window) {
    const auto step = node.BeginModify(false, "Properties changed");
    Host().ShowProperties(node, window);
}

void ShowHelp(const QString& bookmark) {
    if (!Host().OpenUserManual(bookmark)) {
        Host().ShowMessage("A valid PDF reader could not be started. Install Adobe Reader to enable Online Help.", {},
                           TBoxIcon::None);
    }
}

} // namespace

void TDNode::GetFeatures(const TDCtrl*, TFeatureList& list) const {
    if (IncludePropertyFeature()) {
        list.AddOperation("Properties", "Properties");
    }
    if (UseFolders()) {
        list.AddSubComponent(TFolder::Class(), "New Folder");
    }
    list.AddOperation("Help", "Help").Enabled = !HelpBookmark.isEmpty();
}

bool TDNode::UseFolders() const {
    return Options().Folders;
}

bool TDNode::PerformAction(TNodeAction& action) {
    TDNode& instance = action.Instance ? *action.Instance : *this;
    try {
        if (action.Name == "Properties") {
            EditProperties(instance, TPropertyWindow::Inspector);
        } else if (action.Name == "Properties2") {
            EditProperties(instance, TPropertyWindow::Grid);
        } else if (action.Name == "DisplayProperties") {
            Host().ShowProperties(instance, TPropertyWindow::List);
        } else if (action.Name == "Help") {
            ShowHelp(HelpBookmark);
        } else {
            return false;
        }
    } catch (const std::exception& error) {
        LogError(error);
    }
    return true;
}

bool TDNode::SubComponentSupported(const TDCtrl* ctrl, const TDNodeClass& type) const {
    TFeatureList features;
    GetFeatures(ctrl, features);
    return std::ranges::any_of(features, [&](const auto& feature) {
        const TDNodeClass* added = feature->AddedClass();
        return added && type.InheritsFrom(*added);
    });
}

bool TDNode::DropAllowed(const TDCtrl* ctrl, const TDNode& dropped) const {
    return SubComponentSupported(ctrl, dropped.ClassType());
}

} // namespace vumo::editor
