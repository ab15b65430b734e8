#include "editor/model/control/control_project.hpp"

#include <QHash>
#include <algorithm>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/nodes/type_data_storage.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {
namespace {

constexpr int IdenticalFunctionNames = 13;

} // namespace

VUMO_DESCRIBE_NODE_CLASS(TVUMOControlProject, .Image(32))

void TVUMOControlProject::Create() {
    Inherited::Create();
    SetName("VUMO Control Project");
    SetDescription("VUMO Control Project");
    CreateNode<TTypeDataStorage>(*this);
}

void TVUMOControlProject::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    list.AddSubComponent(TVUMOControl::Class(), "VUMO Control");
    Inherited::GetFeatures(ctrl, list);
}

TDNode* TVUMOControlProject::OnNewSubComponent(TDNode& child) {
    // A project has one storage: the one that it was made with takes the document's.
    TDNode* first = child.Is<TTypeDataStorage>() ? ChildByTypeIndex(TTypeDataStorage::Class(), 0, false) : nullptr;
    return first == &child ? nullptr : first;
}

VUMO_DESCRIBE_NODE_CLASS(TVUMOControl, .Image(59).Property("Watchdog", &TVUMOControl::Watchdog))

void TVUMOControl::Create() {
    Inherited::Create();
    SetName("VUMO");
    SetDescription("VUMO");
    Exclusions.push_back({&TFunctions::Class(), {vmNormal, vmDetailed}});
}

VUMO_DESCRIBE_NODE_CLASS(TFunctions, .Image(86).NoStoredID())

void TFunctions::Create() {
    Inherited::Create();
    SetName("I/O Functions");
}

void TFunctions::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    list.AddSubComponent(TGetBit::Class(), "Get Bit");
    list.AddSubComponent(TSetBit::Class(), "Set Bit");
    list.AddSubComponent(TGetWord::Class(), "Get Word");
    list.AddSubComponent(TSetWord::Class(), "Set Word");
    Inherited::GetFeatures(ctrl, list);
}

void TFunctions::OnStopLoadSubComponents() {
    Inherited::OnStopLoadSubComponents();
    QHash<QString, int> uses;
    for (const TNodePtr& function : Components()) {
        const QString name = function->GetName();
        if (!name.isEmpty() && ++uses[name.toUpper()] == 2) {
            LogMessage(ltError, IdenticalFunctionNames,
                       QString(R"(Error in functions file "%1": Identical names not allowed (%2))")
                           .arg(ExtractFileName(GetSourceFileName()), name));
        }
    }
}

void TFunctions::CheckChildName(const TDNode& child, const QString& name) const {
    const auto isNamesake = [&](const TNodePtr& sibling) {
        return sibling.get() != &child && sibling->GetName().toUpper() == name.toUpper();
    };
    const bool taken = (child.GetOwner() == this && std::ranges::any_of(Components(), isNamesake)) ||
                       (child.Is<TFunction>() && FunctionNameIsTaken(name, child));
    if (!name.isEmpty() && taken) {
        throw EConvertError(QString("Identical names not allowed (%1)").arg(name));
    }
    // A point keeps its function by the function's name alone.
    if (name.isEmpty() && child.Is<TFunction>()) {
        throw EConvertError("A function needs a name");
    }
}

bool TFunctions::FunctionNameIsTaken(const QString& name, const TDNode& ignore) const {
    const auto functions = AllOfType<TFunction>(eExcludeSelf);
    return std::ranges::any_of(functions, [&](const TFunction* function) {
        return function != &ignore && function->GetName().compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace vumo::editor
