#pragma once

#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {

/// Gives the three views of a project their common columns.
class TSmokeControlTreeView : public TDNodeVirtualStringTree {
public:
    TSmokeControlTreeView(TDNodeVirtualStringTreeContext& context, const QString& name);

    QString VirtualTreeGetText(const TDCtrl& controller, int column) const override;
    int NodeHeight(const TDNode* component) const override;

    bool GetShowOnlineData() const { return !isColumnHidden(colStatus); }
    void SetShowOnlineData(bool value) { setColumnHidden(colStatus, !value); }
};

/// The whole project, as the model arranges it.
class TModuleTreeView : public TSmokeControlTreeView {
public:
    using TSmokeControlTreeView::TSmokeControlTreeView;
};

/// Every fire cell of the central unit, with the dampers and detectors that belong to it whatever their module.
class TFireCellTreeView : public TSmokeControlTreeView {
public:
    using TSmokeControlTreeView::TSmokeControlTreeView;

    std::unique_ptr<TXmlVirtualStringTreeController> CreateController(TDNode& component) override;
    bool ShowChecks() const override { return false; }
    bool AllowWindowBackgroundRightClick() const override { return true; }

protected:
    TDNode* ChooseRoot(TDNode& systemRoot) const override;
};

/// The I/O and data modules with the points that are in use, and what each of those is connected to.
class TConnectionTreeView : public TSmokeControlTreeView {
public:
    using TSmokeControlTreeView::TSmokeControlTreeView;

    std::unique_ptr<TXmlVirtualStringTreeController> CreateController(TDNode& component) override;
    bool ShowChecks() const override { return false; }
    bool AllowRightClick() const override { return false; }
};

} // namespace vumo::editor
