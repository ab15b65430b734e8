#include "editor/model/smoke/id_components.hpp"

#include <algorithm>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/context/context.hpp"
#include "editor/model/control/central_unit.hpp"
#include "editor/model/control/module_library.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {
namespace {

constexpr int DifferentFireCells = 2;
constexpr int UnassignedImage = 72;

/// Choosing the same module type for the next placeholder fills this module up first.
struct {
    QString ID;
    QString ActionName;
} lastAddedModule;

} // namespace

VUMO_DESCRIBE_NODE_CLASS(TVUMO_IDComponent,
                         .Property("UnitID", &TVUMO_IDComponent::UnitID)
                             .Setting("UnitID", "VUMO", "This is the fixed and unique identifier for this component."))

void TVUMO_IDComponent::Create() {
    Inherited::Create();
    LocksMask = LocksMask + TLockKinds{lkName, lkDescription};
    SetUseCheckMark(true);
}

QString TVUMO_IDComponent::GetDefaultName() const {
    const auto* module = FindOwnerComponentByType<TGenericVUMO_Module>();
    return module ? module->GetName() + u'.' + UnitID : UnitID;
}

QString TVUMO_IDComponent::GetText(int column) const {
    if (column == colAddress) {
        return GetEnabled() ? UnitID : "NC";
    }
    return Inherited::GetText(column);
}

bool TVUMO_IDComponent::Fits(const TDNode& placeholder) const {
    const auto* id = ObjectAs<TIDComponent>(&placeholder);
    return id && id->IsRelated(*this);
}

bool TVUMO_IDComponent::DropAllowed(const TDCtrl* ctrl, const TDNode& dropped) const {
    return Fits(dropped) || Inherited::DropAllowed(ctrl, dropped);
}

void TVUMO_IDComponent::CustomDrop(TDNode& dropped) {
    if (!Fits(dropped)) {
        return;
    }
    if (dropped.FindOwnerComponentByType<TFireCell>() != FindOwnerComponentByType<TFireCell>()) {
        LogMessage(ltError, DifferentFireCells, "Different Fire Cells not allowed for one module", true);
        return;
    }
    SetEnabled(true);
    SetName(dropped.GetName());
    if (!dropped.GetDescription().isEmpty()) {
        SetDescription(dropped.GetDescription());
    }
    if (auto* module = FindOwnerComponentByType<TGenericVUMO_Module>(); module && GetComponentIndex() == 0) {
        module->SetComponentIndex(dropped.GetComponentIndex());
    }
    if (TDNodeContext* context = GetContext()) {
        context->PostDelete(dropped);
    }
}

VUMO_DESCRIBE_NODE_CLASS(TIDComponent)

bool TIDComponent::IsRelated(const TDNode& node) const {
    return RelatedComponentClass && node.InheritsFrom(*RelatedComponentClass);
}

TImageRef TIDComponent::GetImageIndex2(const TDCtrl*) const {
    return {UnassignedImage};
}

bool TIDComponent::ValidPropertyValue(const QString&, const TDNode* value) const {
    return !value || IsRelated(*value);
}

bool TIDComponent::DropAllowed(const TDCtrl* ctrl, const TDNode& dropped) const {
    return (dropped.Is<TVUMO_IDComponent>() && IsRelated(dropped)) || Inherited::DropAllowed(ctrl, dropped);
}

bool TIDComponent::RemoveOnDrop(const TDNode& target) const {
    return !target.Is<TVUMO_IDComponent>();
}

TDNode& TIDComponent::GetUndoNode(const TFeature&) {
    // The module is added to the fire cell, also when the placeholder lies in a folder or outside every cell.
    TDNode* cell = FindOwnerComponentByType<TFireCell>();
    return cell ? *cell : GetRootComponent();
}

void TIDComponent::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    if (GetRootComponent().FindChildComponentByType<TVR2>()) {
        for (const TModuleFile& file : ListModuleFiles(GetModulesFolder(), TGenericVUMO_Module::Class())) {
            list.AddOperation(ModuleActionPrefix + file.Path, file.Hint, mcAdd);
        }
    }
    Inherited::GetFeatures(ctrl, list);
}

bool TIDComponent::PerformAction(TNodeAction& action) {
    try {
        if (action.Name.startsWith(ModuleActionPrefix) && AssignToModule(action.Name)) {
            return true;
        }
    } catch (const std::exception& error) {
        LogError(error);
    }
    return Inherited::PerformAction(action);
}

bool TIDComponent::AssignToModule(const QString& actionName) {
    const TDNode& root = GetRootComponent();
    auto* cell = FindOwnerComponentByType<TFireCell>();
    cell = cell ? cell : root.FindChildComponentByType<TFireCell>();
    if (!cell || !root.FindChildComponentByType<TVR2>()) {
        return false;
    }
    const TDNode* module = ReusableModule(*cell, actionName);
    module = module ? module : AddModule(*cell, actionName);
    if (TVUMO_IDComponent* part = module ? FirstFreePart(*module) : nullptr) {
        part->CustomDrop(*this);
    }
    return module != nullptr;
}

TDNode* TIDComponent::ReusableModule(const TFireCell& cell, const QString& actionName) const {
    TDNode* module = actionName == lastAddedModule.ActionName ? cell.FindByID(lastAddedModule.ID) : nullptr;
    return module && FirstFreePart(*module) ? module : nullptr;
}

TDNode* TIDComponent::AddModule(TFireCell& cell, const QString& actionName) const {
    TDNode* module = cell.AddChildFromXmlFile(TextAfter(actionName, ":"), TVUMO_Module::Class());
    if (!module) {
        return nullptr;
    }
    lastAddedModule = {module->GetID(), actionName};
    module->SetExpanded(true);
    module->AfterLoad();
    for (TVUMO_IDComponent* part : RelatedParts(*module)) {
        part->SetEnabled(false);
    }
    return module;
}

std::vector<TVUMO_IDComponent*> TIDComponent::RelatedParts(const TDNode& module) const {
    auto parts = module.AllOfType<TVUMO_IDComponent>(eExcludeSelf);
    std::erase_if(parts, [this](const TVUMO_IDComponent* part) { return !IsRelated(*part); });
    return parts;
}

TVUMO_IDComponent* TIDComponent::FirstFreePart(const TDNode& module) const {
    const auto parts = RelatedParts(module);
    const auto free = std::ranges::find_if_not(parts, &TDNode::GetEnabled);
    return free == parts.end() ? nullptr : *free;
}

} // namespace vumo::editor
