#pragma once

#include <QDialog>

#include "editor/ui/inspector/property_access.hpp"
#include "editor/ui/tree/tree_context.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {

/// A document whose nodes are the categories and properties of another node.
class TInspectorContext : public TDNodeVirtualStringTreeContext {
public:
    TInspectorContext(QWidget& form, TDNode& component) : TDNodeVirtualStringTreeContext(form), EditComp(component) {}

protected:
    TNodePtr GetNewSystemRoot() const override;
    void OnNewProject() override;

private:
    TDNode& EditComp;
};

class TInspectorVirtualStringTree : public TDNodeVirtualStringTree {
public:
    explicit TInspectorVirtualStringTree(TInspectorContext& context);

    bool EditAllowed(const TDNode& component, int column) const override;
    bool AllowChangeChecks(const TDNode& component) const override;
    bool AllowRightClick() const override { return false; }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

/// The property grid window. It edits the live node, and puts it back unless it is closed with "Close".
class TInspector2Form : public QDialog {
public:
    TInspector2Form(QWidget* owner, TDNode& component);

    TInspectorContext Context;
    TInspectorVirtualStringTree VT;

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLayout* CreatePanel();
    void SetShowDescriptions(bool value);

    TPropertyBackup FBackup;
    QWidget* FDescriptionBox;
};

} // namespace vumo::editor
