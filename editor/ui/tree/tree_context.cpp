#include "editor/ui/tree/tree_context.hpp"

#include <QAction>
#include <QScopedValueRollback>

#include "editor/ui/app/guarded.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {

bool TDNodeVirtualStringTreeContext::NewProject(const QString& fileName) {
    Clear();
    bool loaded = true;
    if (fileName.isEmpty()) {
        OnNewProject();
    } else {
        const QScopedValueRollback loading(LoadingFile, true);
        loaded = GetSystemRoot()->LoadFromXmlFile(fileName);
    }
    InitViews();
    GetSystemRoot()->Invalidate(true, "Context New");
    SetModified(false);
    return loaded;
}

void TDNodeVirtualStringTreeContext::Clear() {
    TDNodeContext::Clear();
    SetSystemRoot(GetNewSystemRoot());
}

void TDNodeVirtualStringTreeContext::Refresh() const {
    for (TDNodeVirtualStringTree* tree : Trees()) {
        tree->Refresh();
    }
}

std::vector<TDNodeVirtualStringTree*> TDNodeVirtualStringTreeContext::Trees() const {
    std::vector<TDNodeVirtualStringTree*> trees;
    for (IView* view : Views()) {
        if (auto* tree = dynamic_cast<TDNodeVirtualStringTree*>(view)) {
            trees.push_back(tree);
        }
    }
    return trees;
}

TDNodeVirtualStringTree* TDNodeVirtualStringTreeContext::FocusedTree() const {
    // A window remembers its focus while another one is active. An in-place editor counts as its view.
    for (TDNodeVirtualStringTree* tree : Trees()) {
        if (tree->isAncestorOf(Form.focusWidget())) {
            return tree;
        }
    }
    return GetLastFocusedVirtualTree();
}

TDNodeVirtualStringTree* TDNodeVirtualStringTreeContext::GetLastFocusedVirtualTree() const {
    TDNodeVirtualStringTree* favourite = nullptr;
    for (TDNodeVirtualStringTree* tree : Trees()) {
        // A command must not change what is selected in a view that the user cannot see.
        if (tree->isVisible() && tree->EnterCounts() > (favourite ? favourite->EnterCounts() : 0)) {
            favourite = tree;
        }
    }
    return favourite;
}

IView* TDNodeVirtualStringTreeContext::FocusedView() const {
    return FocusedTree();
}

TDNode* TDNodeVirtualStringTreeContext::SelectedComponent() const {
    const TDNodeVirtualStringTree* tree = FocusedTree();
    return tree ? tree->GetSelectedComponent() : nullptr;
}

void TDNodeVirtualStringTreeContext::FocusedViewSelectComponent(TDNode& component) {
    if (TDNodeVirtualStringTree* tree = FocusedTree()) {
        tree->Reveal(component);
    }
}

void TDNodeVirtualStringTreeContext::AllViewsSelectShowComponent(TDNode& component) {
    for (TDNodeVirtualStringTree* tree : Trees()) {
        tree->PostSelect(component, false);
    }
}

void TDNodeVirtualStringTreeContext::UpdateActions() const {
    if (TDNodeVirtualStringTree* tree = Actions ? FocusedTree() : nullptr) {
        Guarded([&] { tree->EnableActions(*Actions); });
    }
}

THintMode TDNodeVirtualStringTreeContext::HintMode() const {
    if (Actions && Actions->FullHelp.isChecked()) {
        return THintMode::Full;
    }
    return Actions && Actions->ShortHelp.isChecked() ? THintMode::Short : THintMode::None;
}

} // namespace vumo::editor
