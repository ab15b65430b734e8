#include "editor/ui/views/smoke_control_context.hpp"

#include <QTabBar>

#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/ui/app/editor_host.hpp"

namespace vumo::editor {

TSmokeControlPageControl::TSmokeControlPageControl(TDNodeVirtualStringTreeContext& context, int number)
    : Views{new TFireCellTreeView(context, QString("FireCellTreeView%1").arg(number)),
            new TConnectionTreeView(context, QString("ConnectionTreeView%1").arg(number)),
            new TModuleTreeView(context, QString("ModuleTreeView%1").arg(number))} {
    addTab(Views[ModuleView], "  Modules  ");
    addTab(Views[ConnectionView], "  I/O Signals  ");
    addTab(Views[FireCellView], "  Fire Cells  ");
    // The edit commands then work on the view that the user has just asked for. Queued, since it is not shown yet.
    const auto focusView = [this] { currentWidget()->setFocus(); };
    connect(tabBar(), &QTabBar::tabBarClicked, this, focusView, Qt::QueuedConnection);
}

TSmokeControlPageControl* TSmokeControlContext::SetupWindow() {
    auto* pane = new TSmokeControlPageControl(*this, static_cast<int>(FPanes.size()) + 1);
    pane->ShowView(FPanes.empty() ? ModuleView : FireCellView);
    FPanes.push_back(pane);
    return pane;
}

TDNodeVirtualStringTree* TSmokeControlContext::FocusedTree() const {
    for (const TSmokeControlPageControl* pane : FPanes) {
        if (pane->isAncestorOf(Form.focusWidget())) {
            return static_cast<TDNodeVirtualStringTree*>(pane->currentWidget());
        }
    }
    return TDNodeVirtualStringTreeContext::FocusedTree();
}

void TSmokeControlContext::FocusedViewSelectComponent(TDNode& component) {
    for (TSmokeControlPageControl* pane : FPanes) {
        pane->ShowView(ModuleView);
    }
    // The first pane is never hidden.
    TSmokeControlTreeView& view = *FPanes.front()->Views[ModuleView];
    view.Reveal(component);
    view.setFocus();
}

TNodePtr TSmokeControlContext::GetNewSystemRoot() const {
    return NewNode<TSmokeControlProject>();
}

void TSmokeControlContext::OnNewProject() {
    Find<TSmokeControlProject>()->LoadNewProject(ProgramOptions().LoadOnStartup);
}

} // namespace vumo::editor
