#include "editor/model/smoke/dampers.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/control/module_addresses.hpp"
#include "editor/model/points/io_point.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {
namespace {

constexpr const char* PlaceholderHelp = "Right-click to add VUMO module for this ID";

/// The user names the parts of a module even though its definition is locked.
template <class Part>
TDNodeClass DescribePart(const char* className, int image) {
    return TClassBuilder<Part>(className)
        .Image(image)
        .Setting("Name", "General", "", {vmNormal}, {vmNormal})
        .Setting("Description", "General", "", {vmNormal}, {vmNormal})
        .Build();
}

/// A placeholder hands its name to a part, so the two share one series.
void TakeDamperName(TDNode& node) {
    node.SetName(node.GetUniqueName("Damper", {&TDamper::Class(), &TDamperID::Class()}));
}

} // namespace

const TDNodeClass& TDamperModule::Class() {
    static const TDNodeClass description = TClassBuilder<TDamperModule>("TDamperModule")
                                               .Image(36)
                                               .Property("ReadDAP", &TDamperModule::ReadDAP)
                                               .Property("WriteDAP", &TDamperModule::WriteDAP)
                                               .Setting("ReadDAP", "VUMO", "", {vmEditNormal}, {vmEditNormal})
                                               .Setting("WriteDAP", "VUMO", "", {vmEditNormal}, {vmEditNormal})
                                               .Build();
    return description;
}

void TDamperModule::Create() {
    Inherited::Create();
    BaseHint = "VUMO Module";
    BaseHelp = "Connected to the VUMO field bus. Assign proper address.";
    Numbered = true;
    Exclusions.push_back({&TIO::Class(), {vmNormal}});
    ChildLocks.Include(lkDrop);
}

void TDamperModule::TakeAddress() {
    SetAddress(NextFreeDamperModuleAddress(*this));
}

VUMO_DESCRIBE_NODE_CLASS(TCustomDamperModule)

void TCustomDamperModule::Create() {
    Inherited::Create();
    SetDetails(true);
}

void TCustomDamperModule::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    list.AddSubComponent(TDamper::Class(), "Damper");
    list.AddSubComponent(TSmokeDetector::Class(), "Detector");
    Inherited::GetFeatures(ctrl, list);
}

const TDNodeClass& TDamper::Class() {
    static const TDNodeClass description = DescribePart<TDamper>("TDamper", 70);
    return description;
}

QString TDamper::GetText(int column) const {
    return column == colAddress ? QString() : Inherited::GetText(column);
}

void TDamper::AfterLoad() {
    Inherited::AfterLoad();
    TakeDamperName(*this);
}

const TDNodeClass& TSmokeDetector::Class() {
    static const TDNodeClass description = DescribePart<TSmokeDetector>("TSmokeDetector", 71);
    return description;
}

void TSmokeDetector::Create() {
    Inherited::Create();
    BaseName = "Detector";
    Numbered = true;
}

bool TSmokeDetector::ProjectUsesDetectors() const {
    const auto* control = FindOwnerComponentByType<TSmokeControl>();
    return !control || control->GetIncludeDetectors();
}

QString TSmokeDetector::GetText(int column) const {
    return column == colAddress ? QString() : Inherited::GetText(column);
}

VUMO_DESCRIBE_NODE_CLASS(TDamperID, .Image(37))

void TDamperID::Create() {
    Inherited::Create();
    BaseName = "Damper";
    SetHint("Unassigned Damper ID");
    Help = PlaceholderHelp;
    RelatedComponentClass = &TDamper::Class();
}

void TDamperID::AfterLoad() {
    Inherited::AfterLoad();
    TakeDamperName(*this);
}

VUMO_DESCRIBE_NODE_CLASS(TSmokeDetectorID, .Image(38))

void TSmokeDetectorID::Create() {
    Inherited::Create();
    BaseName = "Detector";
    SetHint("Unassigned Detector ID");
    Help = PlaceholderHelp;
    RelatedComponentClass = &TSmokeDetector::Class();
}

void TSmokeDetectorID::AfterLoad() {
    Inherited::AfterLoad();
    SetName(GetUniqueName("Detector", {&TSmokeDetector::Class(), &TSmokeDetectorID::Class()}));
}

} // namespace vumo::editor
