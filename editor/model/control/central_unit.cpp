#include "editor/model/control/central_unit.hpp"

#include <algorithm>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/control/control_project.hpp"
#include "editor/model/control/module_library.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/points/io_point.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/views/features.hpp"
#include "editor/model/views/view.hpp"
#include "platform/settings/product_settings.hpp"

namespace vumo::editor {
namespace {

constexpr qsizetype PinLength = 4;
constexpr QLatin1String AddActionPrefix("Add:");

} // namespace

const TEnumType& EnumType(TVR2Languages) {
    static const TEnumType type{"TVR2Languages", {"English", "Swedish"}};
    return type;
}

const TDNodeClass& TVR2::Class() {
    static const TDNodeClass description =
        TClassBuilder<TVR2>("TVR2")
            .Image(33)
            .NoStoredID()
            .TrueFalseBooleans()
            .Property("Simulation", &TVR2::Simulation)
            .EnumTranslation(false, "No simulation")
            .EnumTranslation(true, "Simulation")
            .Property("IP", &TVR2::IP)
            .Property("Port", &TVR2::Port)
            .Property("Timeout", &TVR2::Timeout)
            .Property("PinCode", &TVR2::GetPinCode, &TVR2::SetPinCode)
            .Property("UseFirmwareFunctions", &TVR2::UseFirmwareFunctions)
            .Property("SimulateModulesInVR2_EEPROM", &TVR2::SimulateModulesInVR2_EEPROM)
            .Property("FunctionTest", &TVR2::FunctionTest)
            .Property("Night", &TVR2::Night)
            .Property("SumAlarm", &TVR2::SumAlarm)
            .Property("Fire", &TVR2::Fire)
            // The points themselves say what is in use. The stored summary is only checked when it is read.
            .Property(
                "ParameterAllocation", [](const TVR2& unit) { return unit.GetParameterAllocation().GetText(); },
                [](TVR2&, const QString& text) { TParameterAllocation().SetText(text); })
            .AsObject("TParameterAllocation")
            .Property("Language", &TVR2::Language)
            .Property(
                "Watchdog", &TVR2::Watchdog,
                [](TVR2& unit, int seconds) { unit.Watchdog = unit.IsLoading() ? seconds : CheckWordValue(seconds); })
            .Setting("GroupAddress", "VUMO", "", {})
            .Setting("StationAddress", "VUMO", "The VUMO module address (normally 60 for the VR2).", {})
            .Setting("IP", "Network", "Network address (IP number) of the VR2 unit.")
            .Setting("Port", "Network", "Network port of the VR2 unit. Default is 1024.")
            .Setting("Timeout", "Network", "Network timeout in ms.")
            .Setting("PinCode", "Security", "The pin code for access on the VR2 display/keyboard.")
            .Setting("Simulation", "Advanced", "", {vmSuperUser})
            .Setting("UseFirmwareFunctions", "Advanced", "", {vmSuperUser})
            .Setting("SimulateModulesInVR2_EEPROM", "Advanced", "", {vmSuperUser})
            .Setting("FunctionTest", "DO4 Open",
                     "Digital Output 4 (relay) will be opened when running damper function test.")
            .Setting("Night", "DO4 Open", "Digital Output 4 (relay) will be opened when in night mode.")
            .Setting("SumAlarm", "DO4 Open", "Digital Output 4 (relay) will be opened on any alarm condition.")
            .Setting("Fire", "DO4 Open", "Digital Output 4 (relay) will be opened on Fire Alarm.")
            .Setting("Language", "User", "Select language for VR2 display")
            .Setting("Watchdog", "VUMO", "The communication watchdog time (in seconds) for the damper modules.")
            .Build();
    return description;
}

void TVR2::Create() {
    Inherited::Create();
    SetName("VU:KORVEN");
    HelpBookmark = "VR2";
    Exclusions.push_back({&TIO::Class(), {vmNormal}});
    IP = QString::fromStdString(platform::product_setting("DefaultCentralUnitAddress"));
    TakeDefaultPin();
}

void TVR2::BeforeLoad() {
    Inherited::BeforeLoad();
    // A file without a PIN means the same on every computer, whatever the setting is there.
    FPinCode = QString::fromStdString(platform::default_product_setting("DefaultPin"));
    FPinIsDefault = true;
}

void TVR2::AfterLoad() {
    Inherited::AfterLoad();
    if (FPinIsDefault) {
        TakeDefaultPin();
    }
}

void TVR2::TakeDefaultPin() {
    try {
        SetPinCode(QString::fromStdString(platform::product_setting("DefaultPin")));
    } catch (const EConvertError& error) {
        LogMessage(ltSystemError, 0, QString("The setting DefaultPin is ignored: %1").arg(error.what()));
        FPinCode = QString::fromStdString(platform::default_product_setting("DefaultPin"));
    }
    FPinIsDefault = true;
}

bool TVR2::ForceSaveDefaultValues(const QString& attribute) const {
    // The reader of the file may have other defaults.
    return attribute == u"PinCode" || attribute == u"Watchdog" || attribute == u"IP";
}

void TVR2::SetPinCode(const QString& value) {
    if (value.size() != PinLength) {
        throw EConvertError("Invalid data length (4 hex characters expected)");
    }
    if (!IsHexText(value)) {
        throw EConvertError("Invalid data (hex characters 0..9, a..f or A..F expected)");
    }
    FPinCode = value;
    FPinIsDefault = false;
}

std::uint16_t TVR2::GetPinCodeBCD() const {
    return FPinCode.toUShort(nullptr, 16);
}

void TVR2::SetPinCodeBCD(std::uint16_t value) {
    SetPinCode(QString::asprintf("%04X", value));
}

void TVR2::CheckStation(int station) const {
    if (station != CentralUnitAddress.Station) {
        throw EConvertError("Invalid Module Address for VR2. Only 60 is allowed.");
    }
}

QString TVR2::ProjectName() const {
    const auto* control = FindOwnerComponentByType<TVUMOControl>();
    return control ? control->GetName() : "<empty>";
}

TGenericVUMO_Module* TVR2::FindModule(int group, int station) const {
    const TModuleAddress address{group, station};
    auto modules = ModulesAt(address);
    if (modules.size() > 1) {
        // The index does not know the order of the tree.
        modules = AllOfType<TGenericVUMO_Module>();
        std::erase_if(modules, [&](const TGenericVUMO_Module* module) { return module->GetAddress() != address; });
    }
    return modules.empty() ? nullptr : modules.back();
}

TParameterAllocation TVR2::GetParameterAllocation(const TDNode* except) const {
    TParameterAllocation allocation;
    for (const TIO* point : AllOfType<TIO>()) {
        const std::optional<int> parameter = point->BusParameter();
        if (parameter && TParameterAllocation::IsLocal(*parameter) && point != except && point->FindModule() == this) {
            allocation.Reserve(*parameter, point->OccupiedBits());
        }
    }
    return allocation;
}

void TVR2::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    if (Host().UserRights(this).Contains(vmSuperUser)) {
        list.AddSubComponent(TVUMO_Module::Class(), "VUMO Module");
        list.AddOperation("SaveToFile", "Save...");
    }
    for (const TModuleFile& file : ListModuleFiles(GetIOModulesFolder(), TGenericVUMO_Module::Class())) {
        list.AddOperation(AddActionPrefix + file.Path, file.Hint, mcAdd);
    }
    Inherited::GetFeatures(ctrl, list);
}

bool TVR2::PerformAction(TNodeAction& action) {
    if (action.Name == "SaveToFile") {
        SaveToModuleFile();
    }
    return AddModule(action) || Inherited::PerformAction(action);
}

bool TVR2::AddModule(TNodeAction& action) {
    const bool anyClass = action.Name.startsWith(AddActionPrefix);
    if (!anyClass && !action.Name.startsWith(ModuleActionPrefix)) {
        return false;
    }
    TDNode& owner = action.Instance ? *action.Instance : *this;
    TDNode* child =
        owner.AddChildFromXmlFile(TextAfter(action.Name, ":"), anyClass ? TDNode::Class() : TVUMO_Module::Class());
    if (!child) {
        return false;
    }
    child->AfterLoad();
    action.Result = child;
    if (IView* view = action.Ctrl ? action.Ctrl->GetView() : nullptr) {
        view->PostSelect(*child, false);
        if (anyClass) {
            view->PostEditColumn(*child, colName);
        }
    }
    return true;
}

} // namespace vumo::editor
