#pragma once

#include "editor/model/context/context.hpp"

class QAction;
class QWidget;

namespace vumo::editor {

class TDNodeVirtualStringTree;

/// The window's commands that work on a view. The views enable them and list them in their menus.
struct TTreeActions {
    QAction& Cut;
    QAction& Copy;
    QAction& Paste;
    QAction& Delete;
    QAction& MoveUp;
    QAction& MoveDown;
    QAction& DetailView;
    QAction& ShortHelp;
    QAction& FullHelp;
};

enum class THintMode { None, Short, Full };

/// The context of a window that shows its document in tree views. The views must be destroyed before it.
class TDNodeVirtualStringTreeContext : public TDNodeContext {
public:
    explicit TDNodeVirtualStringTreeContext(QWidget& form) : Form(form) {}

    QWidget& Form;
    /// A window without edit commands has none.
    std::optional<TTreeActions> Actions;

    /// Replaces the document by the file's, or without a name by a new one. False when the file cannot be read.
    bool NewProject(const QString& fileName = {});
    /// Leaves an empty root.
    void Clear() override;
    /// Has every view brought up to date.
    void Refresh() const;

    /// In the order of their creation.
    std::vector<TDNodeVirtualStringTree*> Trees() const;
    /// The view that the user works in, or worked in most.
    virtual TDNodeVirtualStringTree* FocusedTree() const;
    IView* FocusedView() const override;
    TDNode* SelectedComponent() const override;
    void FocusedViewSelectComponent(TDNode& component) override;
    void AllViewsSelectShowComponent(TDNode& component) override;

    /// Enables the edit commands for the selection of the view that they would work on.
    void UpdateActions() const;
    THintMode HintMode() const;
    /// How long a hint stays, in milliseconds.
    int HintHidePause() const { return HintMode() == THintMode::Full ? 60'000 : 5'000; }

protected:
    virtual TNodePtr GetNewSystemRoot() const = 0;
    /// Fills the empty root of a new document.
    virtual void OnNewProject() = 0;

private:
    TDNodeVirtualStringTree* GetLastFocusedVirtualTree() const;
};

} // namespace vumo::editor
