#include "editor/model/smoke/smoke_control.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {
namespace {

constexpr int MaxFireCellsParameter = 85;

} // namespace

VUMO_DESCRIBE_NODE_CLASS(TSmokeControlProject)

void TSmokeControlProject::Create() {
    Inherited::Create();
    BaseName = "Haze Editor Project";
    SetDescription("Haze Editor Project");
}

bool TSmokeControlProject::LoadNewProject(const QStringList& fileNames) {
    auto& control = CreateNode<TSmokeControl>(*this);
    for (const QString& fileName : fileNames) {
        if (!control.LoadFromXmlFile(GetAppFolder() + fileName)) {
            return false;
        }
    }
    control.SetExpanded(true);
    if (auto* unit = control.FindChildComponentByType<TVR2>()) {
        unit->SetExpanded(true);
        unit->AfterLoad();
    }
    return true;
}

void TSmokeControlProject::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    list.AddSubComponent(TSmokeControl::Class(), "Haze Edit");
    Inherited::GetFeatures(ctrl, list);
}

const TDNodeClass& TSmokeControl::Class() {
    using T = TSmokeControl;
    static const TDNodeClass description =
        TClassBuilder<T>("TSmokeControl")
            .Property("IncludeDetectors", &T::GetIncludeDetectors, &T::SetIncludeDetectors)
            .Property("ErrorNoFireCells", &T::ErrorNoFireCells)
            .Property("MaxDamperModules", &T::MaxDamperModules)
            .Property("Interval", &T::Interval,
                      [](T& control, int seconds) {
                          control.Interval = control.IsLoading() ? seconds : CheckWordValue(seconds);
                      })
            .Setting("IncludeDetectors", "Errors and Warnings",
                     "Normally a detector is required for every fire cell. For projects where the detectors are not "
                     "handled by the VUMO Smoke Control system this warning message can be turned off.")
            .Setting("MaxDamperModules", "Dampers", "The maximum number of dampers allowed.")
            .Setting("ErrorNoFireCells", "Errors and Warnings",
                     "The project check function normally issues an error for projects without any fire cells. "
                     "Turn off this error only for special projects.")
            .Setting(
                "Interval", "Function Test",
                "This is the time in seconds between activation of functon test for dampers in the same fire cell.")
            .Build();
    return description;
}

void TSmokeControl::Create() {
    Inherited::Create();
    SetName("Haze Edit");
    SetDescription("Contains all fire cells in the Smoke Control system");
    SetHint("Top node of the Smoke Control Project");
    Help = "Right-click to edit project options";
}

void TSmokeControl::SetIncludeDetectors(bool value) {
    if (std::exchange(FIncludeDetectors, value) != value) {
        GetRootComponent().Invalidate(true, "Property IncludeDetectors changed");
    }
}

const TDNodeClass& TQX_VR2::Class() {
    static const TDNodeClass description =
        TClassBuilder<TQX_VR2>("TQX_VR2")
            .Property("MaxFireCells", &TQX_VR2::GetMaxFireCells)
            .NotStored()
            .Property("ExcludeFunctionTestCode", &TQX_VR2::ExcludeFunctionTestCode)
            .Property("PackDigitalFireInputs", &TQX_VR2::PackDigitalFireInputs)
            .Setting("MaxFireCells", "Smoke Control", "Maximum number of fire cells allowed.")
            .Setting("ExcludeFunctionTestCode", "Smoke Control",
                     "Code for function test will not be generated when True (saves memory).")
            .Setting("PackDigitalFireInputs", "Configuration File Generation",
                     "Pack digital inputs when possible (NOTE: packed inputs can not be displayed on the VR2 display).")
            .Build();
    return description;
}

int TQX_VR2::GetMaxFireCells() const {
    int value = 0;
    return Online && ReadVumoPar(MaxFireCellsParameter, value, true) == qGood ? value : 0;
}

void TQX_VR2::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    list.AddSubComponent(TFireCell::Class(), "Fire Cell").StartEditName = true;
    Inherited::GetFeatures(ctrl, list);
}

} // namespace vumo::editor
