#pragma once

#include "editor/model/control/base_component.hpp"

namespace vumo::editor {

class ICheckWindow;
struct TProjectFile;

/// The top node of a project.
class TVUMOControlProject : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)

    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    TDNode* OnNewSubComponent(TDNode& child) override;

protected:
    void Create() override;
};

/// A control system within a project.
class TVUMOControl : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)

    int Watchdog = 0;

    /// Checks the project and writes its configuration files. True when they may be downloaded.
    virtual bool CheckAndCompile(const TProjectFile&, ICheckWindow&) { return true; }

    void SetName(const QString& value) override { Inherited::SetName(CutToUnitName(value)); }

protected:
    void Create() override;
};

/// The project's list of I/O functions.
class TFunctions : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)

    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    /// Reports functions that share a name, since points find theirs by name.
    void OnStopLoadSubComponents() override;
    /// Refuses the name of another child, ignoring case, as the list that is read would report it, and for a function
    /// the name of any other function below the list or an empty one.
    void CheckChildName(const TDNode& child, const QString& name) const override;
    /// Whether a function below the list other than `ignore` has the name, ignoring case. Points look for their
    /// function by name anywhere below the list.
    bool FunctionNameIsTaken(const QString& name, const TDNode& ignore) const;

protected:
    void Create() override;
};

} // namespace vumo::editor
