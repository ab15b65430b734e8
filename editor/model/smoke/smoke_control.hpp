#pragma once

#include "editor/model/control/central_unit.hpp"
#include "editor/model/control/control_project.hpp"
#include "editor/model/support/text/text.hpp"

namespace vumo::editor {

/// The root of a smoke-control project.
class TSmokeControlProject : public TVUMOControlProject {
    VUMO_NODE_CLASS(TVUMOControlProject)

    /// Makes an empty project a new one: adds the control system and loads these files of the application folder into
    /// it. Stops at the first that fails, and then returns false.
    bool LoadNewProject(const QStringList& fileNames = {"SmokeControl.vuf", "vr2.vuf"});

    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;

protected:
    void Create() override;
};

/// The control system, which holds the project's options.
class TSmokeControl : public TVUMOControl {
    VUMO_NODE_CLASS(TVUMOControl)

    bool ErrorNoFireCells = true;
    int MaxDamperModules = 200;
    /// Seconds between the function tests of the dampers in one fire cell.
    int Interval = 5;

    bool GetIncludeDetectors() const { return FIncludeDetectors; }
    void SetIncludeDetectors(bool value);

    /// Clears the message log first. No finding ends the check, and warnings do not fail it.
    bool CheckAndCompile(const TProjectFile& file, ICheckWindow& window) override;

protected:
    void Create() override;

private:
    bool FIncludeDetectors = true;
};

/// The central unit of a smoke-control system. It owns the fire cells.
class TQX_VR2 : public TVR2 {
    VUMO_NODE_CLASS(TVR2)

    bool ExcludeFunctionTestCode = false;
    bool PackDigitalFireInputs = false;

    /// As the unit reports it; 0 while it is offline or does not answer.
    int GetMaxFireCells() const;

    /// Begins the image with its header and the records of the fire cells and I/O functions.
    void GenerateConfiguration(TCfgDataList& list, QStringList& messages, QStringList& listStrings) override;

    void SetName(const QString& value) override { Inherited::SetName(LeadingUnits(value, MaxNameLength)); }
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
};

} // namespace vumo::editor
