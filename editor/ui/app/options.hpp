#pragma once

#include "editor/model/host.hpp"
#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// The program's options. They are a node, so that they are stored like a project and edited in the inspector.
class TOptions : public TDNode, public TModelOptions {
    VUMO_NODE_CLASS(TDNode)

    QStringList RecentFiles;
    bool ShowShortHelp = false;
    bool ShowHelp = false;
    /// A service access code.
    QString Option;
    bool ShowLockProperties = false;
    bool SendTraceMessages = false;
    bool TraceAssumptions = false;
    QStringList LoadOnStartup{"SmokeControl.vuf", "vr2.vuf"};
    QString ImportPath;
    QString ImagePath;
    /// Lines of "View.Column[3]=1".
    QStringList Columns;
    bool ShowPropertyDescriptions = true;
    int PropertyWindowWidth = 0;
    bool ShowDetails = false;
    bool StayOnTop = false;

    std::function<void()> OnBeforeEdit;
    std::function<void()> OnAfterEdit;
    std::function<void()> OnUpdateCaption;

    void SetApplicationTitle(const QString& value);
    TViewModes UserRights(const TDNode* comp) const;

    /// Nothing for a column that the user has never switched on or off.
    std::optional<bool> GetColumnVisible(const QString& viewName, int column) const;
    void SetColumnVisible(const QString& viewName, int column, bool visible);

    /// Gathers what the window knows better, ahead of editing or saving.
    void BeforeEdit();
    /// Applies the options to the window.
    void AfterEdit() const;

    /// Only the user may read the file, since it holds the access code. Throws EModelError.
    void SavePrivately(const QString& fileName) const;

protected:
    void Create() override;
};

} // namespace vumo::editor
