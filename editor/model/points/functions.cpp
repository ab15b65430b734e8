#include "editor/model/points/functions.hpp"

#include <algorithm>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/control/control_project.hpp"
#include "editor/model/control/modules.hpp"
#include "editor/model/nodes/folder.hpp"
#include "editor/model/points/function_features.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"

namespace vumo::editor {
namespace {

/// A link to one of these stands for the matching points inside it. Dampers and detectors are folders.
bool IsGroupOfPoints(const TDNode& node) {
    return node.Is<TFolder>() || node.Is<TSmokeControl>() || node.Is<TFireCell>() || node.Is<TGenericVUMO_Module>();
}

void OfferOperands(const TFunction& logic, const TDNodeClass& operandType, TFeatureList& list) {
    if (const TDNodeClass* pointType = logic.PointClass()) {
        for (TFunction* function : FittingFunctions(logic, *pointType, logic.Get)) {
            list.Add<TSubComponentFeatureWithFunction>(operandType, *function);
        }
    }
}

} // namespace

const TEnumType& EnumType(TFunctionOperation) {
    static const TEnumType type{"TFunctionOperation", {"foOr", "foAnd"}};
    return type;
}

const TDNodeClass& TFunction::Class() {
    static const TDNodeClass description = TClassBuilder<TFunction>("TFunction")
                                               .NoStoredID()
                                               .Property("IconIndex", &TFunction::IconIndex)
                                               .Property("IoTypeName", &TFunction::IoTypeName)
                                               .Property("Get", &TFunction::Get)
                                               .Property("FirmwareFunction", &TFunction::FirmwareFunction)
                                               .Property("OnCreate", &TFunction::OnCreate)
                                               .Property("Inverted", &TFunction::Inverted)
                                               .Property("InvertChildren", &TFunction::InvertChildren)
                                               .Property("Operation", &TFunction::Operation)
                                               .EnumTranslation(foOr, "OR")
                                               .EnumTranslation(foAnd, "AND")
                                               .Property("ComplementFunction", &TFunction::ComplementFunction)
                                               .Setting("ComplementFunction", "VUMO", "", {vmEditNormal})
                                               .Setting("FirmwareFunction", "VUMO", "", {vmEditNormal})
                                               .Setting("Inverted", "VUMO", "", {vmEditNormal})
                                               .Setting("InvertChildren", "VUMO", "", {vmEditNormal})
                                               .Setting("Operation", "VUMO", "", {vmEditNormal})
                                               .Build();
    return description;
}

void TFunction::Create() {
    Inherited::Create();
    SetName(GetDefaultName() + u' ');
}

void TFunction::AfterLoad() {
    Inherited::AfterLoad();
    // Points find their function by name.
    for (int number = 1; NameIsTaken(GetName()); ++number) {
        SetName(GetDefaultName() + u' ' + QString::number(number));
    }
}

bool TFunction::NameIsTaken(const QString& name) const {
    const auto* list = FindOwnerComponentByType<TFunctions>();
    return list && list->FunctionNameIsTaken(name, *this);
}

const TDNodeClass* TFunction::PointClass() const {
    return FindNodeClass(u'T' + IoTypeName);
}

TImageRef TFunction::GetImageIndex(const TDCtrl* ctrl) const {
    return IconIndex >= 0 ? TImageRef{IconIndex} : Inherited::GetImageIndex(ctrl);
}

bool TFunction::SetTextAllowed(const TDCtrl* ctrl, int column) const {
    return column == colName ? EditAllowed() : Inherited::SetTextAllowed(ctrl, column);
}

void TFunction::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    GetPointFeatures(list);
    Inherited::GetFeatures(ctrl, list);
}

VUMO_DESCRIBE_NODE_CLASS(TTypeFunction)

bool TTypeFunction::AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const {
    const auto* targetPoint = ObjectAs<TIO>(&target);
    const auto* droppedPoint = ObjectAs<TIO>(&dropped);
    return targetPoint && (IsGroupOfPoints(dropped) || (droppedPoint && droppedPoint->Input != targetPoint->Input));
}

VUMO_DESCRIBE_NODE_CLASS(TBitFunction)
VUMO_DESCRIBE_NODE_CLASS(TGetBit)
VUMO_DESCRIBE_NODE_CLASS(TSetBit)
VUMO_DESCRIBE_NODE_CLASS(TBitLogic)
VUMO_DESCRIBE_NODE_CLASS(TBitOrLogic)
VUMO_DESCRIBE_NODE_CLASS(TBitAndLogic)

TGetBit::TGetBit() {
    IoTypeName = "Bit";
    Get = true;
}

bool TGetBit::AcceptLinkDrop(const TDNode&, const TDNode& dropped) const {
    return IsGroupOfPoints(dropped) || dropped.Is<TSetBit>();
}

TSetBit::TSetBit() {
    IoTypeName = "Bit";
}

bool TSetBit::AcceptLinkDrop(const TDNode&, const TDNode& dropped) const {
    return IsGroupOfPoints(dropped) || dropped.Is<TGetBit>();
}

void TBitLogic::GetPointFeatures(TFeatureList& list) const {
    OfferOperands(*this, Options().AllocateIntermediateData ? TVUMO_LocalBit::Class() : TBit::Class(), list);
}

VUMO_DESCRIBE_NODE_CLASS(TWordFunction)
VUMO_DESCRIBE_NODE_CLASS(TGetWord)
VUMO_DESCRIBE_NODE_CLASS(TSetWord)
VUMO_DESCRIBE_NODE_CLASS(TWordLogic)
VUMO_DESCRIBE_NODE_CLASS(TWordOrLogic)
VUMO_DESCRIBE_NODE_CLASS(TWordAndLogic)

TGetWord::TGetWord() {
    IoTypeName = "Word";
    Get = true;
}

bool TGetWord::AcceptLinkDrop(const TDNode&, const TDNode& dropped) const {
    return IsGroupOfPoints(dropped) || dropped.Is<TSetWord>();
}

TSetWord::TSetWord() {
    IoTypeName = "Word";
}

bool TSetWord::AcceptLinkDrop(const TDNode&, const TDNode& dropped) const {
    return IsGroupOfPoints(dropped) || dropped.Is<TGetWord>();
}

void TWordLogic::GetPointFeatures(TFeatureList& list) const {
    OfferOperands(*this, Options().AllocateIntermediateData ? TVUMO_LocalWord::Class() : TWord::Class(), list);
}

std::vector<TFunction*> FittingFunctions(const TDNode& node, const TDNodeClass& pointType, bool input) {
    const auto* functions = node.GetRootComponent().FindChildComponentByType<TFunctions>();
    if (!functions) {
        return {};
    }
    std::vector<TFunction*> fitting;
    for (const TNodePtr& child : functions->Components()) {
        auto* function = ObjectAs<TFunction>(child.get());
        if (!function || function->Get != input || function->FirmwareFunction || function->GetName().isEmpty()) {
            continue;
        }
        if (const TDNodeClass* type = function->PointClass(); type && pointType.InheritsFrom(*type)) {
            fitting.push_back(function);
        }
    }
    return fitting;
}

} // namespace vumo::editor
