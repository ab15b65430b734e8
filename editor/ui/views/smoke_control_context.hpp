#pragma once

#include <QTabWidget>
#include <array>

#include "editor/ui/tree/tree_context.hpp"
#include "editor/ui/views/smoke_control_view.hpp"

namespace vumo::editor {

enum TViews { FireCellView, ConnectionView, ModuleView };

/// A pane of the main window: the three views of the project, each on its tab.
class TSmokeControlPageControl : public QTabWidget {
public:
    /// The number, from 1, tells the views of two panes apart in the options.
    TSmokeControlPageControl(TDNodeVirtualStringTreeContext& context, int number);

    /// By TViews.
    const std::array<TSmokeControlTreeView*, 3> Views;

    void ShowView(TViews view) { setCurrentWidget(Views[view]); }
};

/// The main window's context.
class TSmokeControlContext : public TDNodeVirtualStringTreeContext {
public:
    using TDNodeVirtualStringTreeContext::TDNodeVirtualStringTreeContext;

    /// Makes the next pane, which the caller owns. The first one starts on Modules and the second on Fire Cells.
    TSmokeControlPageControl* SetupWindow();

    /// The project's first node of the class.
    template <class T>
    T* Find() const {
        return GetSystemRoot() ? GetSystemRoot()->FindChildComponentByType<T>() : nullptr;
    }

    TDNodeVirtualStringTree* FocusedTree() const override;
    /// Only the Modules view can show every node, so each pane turns to it.
    void FocusedViewSelectComponent(TDNode& component) override;

protected:
    TNodePtr GetNewSystemRoot() const override;
    void OnNewProject() override;

private:
    std::vector<TSmokeControlPageControl*> FPanes;
};

} // namespace vumo::editor
