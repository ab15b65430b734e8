#pragma once

#include "editor/model/control/modules.hpp"
#include "editor/model/smoke/id_components.hpp"

namespace vumo::editor {

/// A module that drives one or two dampers and watches a detector.
class TDamperModule : public TVUMO_Module {
    VUMO_NODE_CLASS(TVUMO_Module)

    /// The numbers of the module's status and command parameters.
    int ReadDAP = 32;
    int WriteDAP = 44;

protected:
    void Create() override;
    void TakeAddress() override;
};

/// A damper module that the user puts together.
class TCustomDamperModule : public TDamperModule {
    VUMO_NODE_CLASS(TDamperModule)

    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;

protected:
    void Create() override;
};

class TDamper : public TVUMO_IDComponent {
    VUMO_NODE_CLASS(TVUMO_IDComponent)

    TDamper() { BaseName = "Damper"; }

    void SetName(const QString& value) override { Inherited::SetName(CutToUnitName(value)); }
    QString GetText(int column) const override;
    void AfterLoad() override;
};

class TSmokeDetector : public TVUMO_IDComponent {
    VUMO_NODE_CLASS(TVUMO_IDComponent)

    /// IncludeDetectors of the control system; true without one.
    bool ProjectUsesDetectors() const;

    void SetName(const QString& value) override { Inherited::SetName(CutToUnitName(value)); }
    QString GetText(int column) const override;
    bool GetVisible() const override { return ProjectUsesDetectors(); }

protected:
    void Create() override;
};

class TDamperID : public TIDComponent {
    VUMO_NODE_CLASS(TIDComponent)

    void SetName(const QString& value) override { Inherited::SetName(CutToUnitName(value)); }
    void AfterLoad() override;

protected:
    void Create() override;
};

class TSmokeDetectorID : public TIDComponent {
    VUMO_NODE_CLASS(TIDComponent)

    void SetName(const QString& value) override { Inherited::SetName(CutToUnitName(value)); }
    void AfterLoad() override;

protected:
    void Create() override;
};

} // namespace vumo::editor
