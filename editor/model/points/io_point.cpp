#include "editor/model/points/io_point.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/context/context.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/control/central_unit.hpp"
#include "editor/model/control/control_project.hpp"
#include "editor/model/points/bit_points.hpp"
#include "editor/model/points/function_features.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/support/bit_fields.hpp"
#include "editor/model/support/text/number_text.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/views/view.hpp"

namespace vumo::editor {

const TEnumType& EnumType(TEnableModes) {
    static const TEnumType type{"TEnableModes", {"emAlways", "emOn", "emOff", "emEnableOn", "emEnableOff"}};
    return type;
}

const TDNodeClass& TIO::Class() {
    static const TDNodeClass description =
        TClassBuilder<TIO>("TIO")
            .Property("Quality", &TIO::GetQuality, &TIO::SetQuality)
            .Property("BitMask", &TIO::GetBitMask, &TIO::SetBitMask)
            .OfType("TMaskInteger")
            .Property("Active", &TIO::Active)
            .Property("Input", &TIO::Input)
            .Property("AsInteger", &TIO::GetAsInteger, &TIO::SetAsInteger)
            .Property("Action", &TIO::Action)
            .Property("UseFailState", &TIO::UseFailState)
            .Property("Inverted", &TIO::Inverted)
            .Property("FirmwareFunction", &TIO::FirmwareFunction)
            .Property("EnableMode", &TIO::EnableMode)
            .Property("Enable", &TIO::Enable)
            .Property("Bidirectional", &TIO::Bidirectional)
            .Hidden("Action")
            .Hidden("AsInteger")
            .Setting("UseFailState", "VUMO", "Set true to set the signal equal to Fail State on error.", {vmNormal},
                     {vmNormal})
            .Setting("Inverted", "VUMO", "Inversion of the I/O signal", {vmNormal}, {vmNormal})
            .Setting("EnableMode", "VUMO", "Select the mode for when this signal is to be enabled", {vmNormal},
                     {vmNormal})
            .Setting("Enable", "VUMO",
                     "Select a I/O signal used as an enable signal. "
                     R"(Only used when Enable Mode is set to "Enable On" or "Enable Off".)",
                     {vmNormal}, {vmNormal})
            .Setting("Bidirectional", "VUMO", "Set for I/O hardware that can be used as either inputs or outputs.")
            .Setting("FirmwareFunction", "Advanced", "", {vmEditNormal}, {vmEditNormal})
            .Build();
    return description;
}

void TIO::Create() {
    Inherited::Create();
    Action = CreateDelegate<TReferenceDelegate>(*this);
    Action->TargetClass = &TFunction::Class();
    Action->OnFindByName = [this](const QString& name) { return OnResolveReference(QStringLiteral("Action"), name); };
    Action->OnSetTarget = [this] { ApplyOnCreate(); };

    Enable = CreateDelegate<TReferenceDelegate>(*this);
    Enable->TargetClass = &TBit::Class();
    Enable->OnSetTarget = [this] { EnableMode = EnableMode == emEnableOff ? emEnableOff : emEnableOn; };
}

TFunction* TIO::GetFunction() const {
    return Action->GetTarget<TFunction>();
}

TDNode* TIO::OnResolveReference(const QString& property, const QString& id) const {
    if (property != u"Action") {
        return nullptr;
    }
    // By name first: looking for the list would walk a project that has none once for every point.
    const TDNode& root = GetRootComponent();
    for (TDNode* node : root.FindAllByName(id)) {
        const TDNode* list = node->Is<TFunction>() ? node->FindOwnerComponentByType<TFunctions>() : nullptr;
        if (list && node->ChildOf(*root.FindChildComponentByType<TFunctions>())) {
            return node;
        }
    }
    return nullptr;
}

void TIO::ApplyOnCreate() {
    const TFunction* function = GetFunction();
    for (const QString& assignment : function ? function->OnCreate.split(u';') : QStringList()) {
        // A function that assigned the function would never be done.
        const QString name = TextBefore(assignment, ":=");
        if (TextBefore(name, ".").compare("Action", Qt::CaseInsensitive) != 0) {
            SetPropertyText(name, TextAfter(assignment, ":="));
        }
    }
}

void TIO::SetQuality(TQualities value) {
    if (std::exchange(FQuality, value) != value) {
        Invalidate(false, "Property Quality changed");
    }
}

void TIO::SetAsInteger(int value) {
    // A document gives the value before the mask.
    StoreValue(IsLoading() ? value : value & ShiftToMask(GetBitMask()));
}

void TIO::StoreValue(int value) {
    if (std::exchange(FAsInteger, value) != value) {
        Invalidate(false, "Property AsInteger changed");
    }
}

TGenericVUMO_Module* TIO::FindModule() const {
    return FindOwnerComponentByType<TGenericVUMO_Module>();
}

TVR2* TIO::ProjectCentralUnit() const {
    return GetRootComponent().FindChildComponentByType<TVR2>();
}

bool TIO::Online() const {
    const TVR2* unit = ProjectCentralUnit();
    return unit && unit->Online;
}

void TIO::Update() {
    const TGenericVUMO_Module* module = FindModule();
    if (!module || !BusParameter()) {
        return;
    }
    int word = 0;
    SetQuality(module->ReadVumoPar(*BusParameter(), word, true));
    SetAsInteger(FQuality == qGood ? GetMaskedField(word, GetBitMask()) : 0);
}

void TIO::Write() {
    const TGenericVUMO_Module* module = FindModule();
    if (!module || !BusParameter()) {
        return;
    }
    int word = 0;
    SetQuality(module->ReadVumoPar(*BusParameter(), word, true));
    if (FQuality == qGood) {
        SetQuality(module->WriteVumoPar(*BusParameter(), SetMaskedField(FAsInteger, GetBitMask(), word)));
    }
}

QString TIO::ParameterText(int parameter) {
    return QString::asprintf(Options().ParameterNumbers == THexDec::Hex ? "P$%X" : "P%d", parameter);
}

QString TIO::GetIODetails() const {
    if (!Options().ShowParameterDetails) {
        return {};
    }
    return Inverted ? u'/' + IoAddress() : IoAddress();
}

QString TIO::GetDisplayName() const {
    const TFunction* function = GetFunction();
    return function ? function->GetName() : Inherited::GetDisplayName();
}

QString TIO::AddressText() const {
    // Without a function the name is in the first column already.
    QString label = GetFunction() || IoName() != GetName() ? IoName() : QString();
    if (label.isEmpty()) {
        label = IoType();
    }
    return label.isEmpty() ? GetIODetails() : label + u' ' + GetIODetails();
}

QString TIO::StatusText() const {
    if (FQuality == qGood) {
        return QString::number(FAsInteger);
    }
    return FQuality == qDeviceError ? "Device Error" : "";
}

QString TIO::GetText(int column) const {
    if (column == colAddress) {
        return AddressText();
    }
    return column == colStatus ? StatusText() : Inherited::GetText(column);
}

QString TIO::GetTextAsReference(int column) const {
    return column == colStatus ? StatusText() : QString();
}

bool TIO::SetTextAllowed(const TDCtrl* ctrl, int column) const {
    return column == colStatus || Inherited::SetTextAllowed(ctrl, column);
}

void TIO::SetText(TDCtrl* ctrl, int column, const QString& value) {
    Inherited::SetText(ctrl, column, value);
    if (const auto number = TryDecimalToInt(value); number && column == colStatus) {
        SetAsInteger(*number);
        Write();
    }
}

TImageRef TIO::GetImageIndex(const TDCtrl* ctrl) const {
    const TFunction* function = GetFunction();
    return function ? function->GetImageIndex(ctrl) : Inherited::GetImageIndex(ctrl);
}

TImageRef TIO::GetImageIndex2(const TDCtrl* ctrl) const {
    return GetFunction() ? Inherited::GetImageIndex(ctrl) : TImageRef{};
}

TLockKinds TIO::GetActiveLocks() const {
    // Delete then removes only the function, which is always allowed.
    return Inherited::GetActiveLocks() - (GetFunction() ? TLockKinds{lkDelete} : TLockKinds{});
}

void TIO::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    if (const TFunction* function = GetFunction()) {
        function->GetPointFeatures(list);
    }
    for (TFunction* function : FittingFunctions(*this, ClassType(), Input)) {
        list.Add<TFunctionFeature>(*function);
    }
    list.AddOperation("NoFunction", "<no function>", mcFunction).IconIndex = ClassType().GetClassImageIndex();
    if (Online()) {
        list.AddOperation("Update", "Read I/O");
        list.AddOperation("Write", "Set I/O");
    }
    Inherited::GetFeatures(ctrl, list);
}

bool TIO::PerformAction(TNodeAction& action) {
    if (action.Name == "NoFunction") {
        RemoveFunction("Removed I/O function");
    } else if (action.Name == "Update") {
        Update();
    } else if (action.Name == "Write") {
        if (IView* view = GetContext() ? GetContext()->FocusedView() : nullptr) {
            view->PostEditColumn(*this, colStatus);
        }
    } else {
        return Inherited::PerformAction(action);
    }
    return true;
}

bool TIO::CustomDelete() {
    const TFunction* function = GetFunction();
    if (function) {
        RemoveFunction("Delete function " + function->GetName());
    }
    return function != nullptr;
}

void TIO::RemoveFunction(const QString& description) {
    const auto step = BeginModify(true, description);
    Action->SetTarget(nullptr);
    Clear();
}

bool TIO::AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const {
    const TFunction* function = GetFunction();
    return function && function->AcceptLinkDrop(target, dropped);
}

} // namespace vumo::editor
