#include "editor/model/control/modules.hpp"

#include <QFile>
#include <QScopeGuard>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/control/central_unit.hpp"
#include "editor/model/control/module_addresses.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/points/bit_points.hpp"
#include "editor/model/points/word_points.hpp"
#include "editor/model/support/bit_fields.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {
namespace {

/// What a module's parts may not have changed, where the context allows no editing.
const TLockKinds LockedParts{lkDelete, lkPosition, lkOperations, lkFunctions, lkCheckMarks};

int SearchKeyOf(TModuleAddress address) {
    return (address.Group & 0xFF) << 8 | (address.Station & 0xFF);
}

/// "VU:BIX (2 Dampers)" gives "VU:BIX".
QString WithoutTrailingParentheses(const QString& hint) {
    const QString text = hint.trimmed();
    const qsizetype opening = text.lastIndexOf(u'(');
    return opening >= 0 && text.endsWith(u')') ? text.first(opening).trimmed() : text;
}

} // namespace

const TDNodeClass& TGenericVUMO_Module::Class() {
    using T = TGenericVUMO_Module;
    static const TDNodeClass description =
        TClassBuilder<T>("TGenericVUMO_Module")
            .Property("ProductName", &T::ProductName)
            .Property("GroupAddress", &T::GetGroupAddress, &T::SetGroupAddress)
            .Property("StationAddress", &T::GetStationAddress, &T::SetStationAddress)
            .Setting("ProductName", "VUMO", "Product name for the unit.")
            .Setting("GroupAddress", "VUMO", "The VUMO group address (0, 61, 62 or 63).")
            .Setting("StationAddress", "VUMO", "The VUMO module address (1 - 63).")
            .Build();
    return description;
}

void TGenericVUMO_Module::Create() {
    Inherited::Create();
    Locks = {lkSubComponents};
    StoreAddress({});
}

void TGenericVUMO_Module::SetAddress(TModuleAddress address) {
    SetGroupAddress(address.Group);
    SetStationAddress(address.Station);
}

void TGenericVUMO_Module::SetGroupAddress(int value) {
    StoreAddress({value, FAddress.Station});
}

void TGenericVUMO_Module::SetStationAddress(int value) {
    StoreAddress({FAddress.Group, value});
}

void TGenericVUMO_Module::StoreAddress(TModuleAddress address) {
    FAddress = address;
    SetSearchKey(SearchKeyOf(address));
}

std::vector<TGenericVUMO_Module*> TGenericVUMO_Module::ModulesAt(TModuleAddress address) const {
    std::vector<TGenericVUMO_Module*> modules;
    for (TDNode* node : FindAllByKey(SearchKeyOf(address))) {
        if (auto* module = ObjectAs<TGenericVUMO_Module>(node); module && module->FAddress == address) {
            modules.push_back(module);
        }
    }
    return modules;
}

QString TGenericVUMO_Module::IoAddress() const {
    return QString::asprintf("%.2d:%.2d", FAddress.Group, FAddress.Station);
}

TVR2* TGenericVUMO_Module::CentralUnit() const {
    return Is<TVR2>() ? FindChildComponentByType<TVR2>(eIncludeSelf) : FindOwnerComponentByType<TVR2>();
}

QString TGenericVUMO_Module::EnquiryText() const {
    TVR2* unit = CentralUnit();
    return unit ? unit->Enquiry(FAddress.Group, FAddress.Station) : QString();
}

TQualities TGenericVUMO_Module::ReadVumoPar(int parNr, int& value, bool useCache) const {
    TVR2* unit = CentralUnit();
    return unit ? unit->ReadVumoModulePar(FAddress.Group, FAddress.Station, parNr, value, useCache) : qUnknown;
}

TQualities TGenericVUMO_Module::WriteVumoPar(int parNr, int value) const {
    TVR2* unit = CentralUnit();
    return unit ? unit->WriteVumoModulePar(FAddress.Group, FAddress.Station, parNr, value, WholeWord) : qUnknown;
}

void TGenericVUMO_Module::UpdateEnquiry() {
    if (const QString text = EnquiryText(); std::exchange(FEnquiryValue, text) != text) {
        Invalidate(false, "Enquiry changed");
    }
}

QString TGenericVUMO_Module::GetText(int column) const {
    switch (column) {
    case colAddress:
        return IoAddress();
    case colStatus:
        return FEnquiryValue;
    case colProduct:
        return WithoutTrailingParentheses(GetHint());
    case colArticle:
        return ProductName;
    default:
        return Inherited::GetText(column);
    }
}

bool TGenericVUMO_Module::SetTextAllowed(const TDCtrl* ctrl, int column) const {
    return column == colAddress || (column == colProduct && EditAllowed()) || Inherited::SetTextAllowed(ctrl, column);
}

void TGenericVUMO_Module::SetText(TDCtrl* ctrl, int column, const QString& value) {
    Inherited::SetText(ctrl, column, value);
    if (column == colAddress) {
        EnterAddress(value);
    } else if (column == colProduct) {
        const auto step = BeginModify(false, "Changed Product Name");
        ProductName = value;
        Modification();
    }
}

void TGenericVUMO_Module::EnterAddress(const QString& text) {
    try {
        const TModuleAddress address = ParseModuleAddress(text);
        CheckStation(address.Station);
        const auto step = BeginModify(false, "Changed module address");
        SetAddress(address);
        Modification();
        Invalidate(false, "Address changed");
    } catch (const EConvertError& error) {
        LogError(error, true);
    }
}

void TGenericVUMO_Module::CheckStation(int station) const {
    if (station < 1 || station > LastModuleStation) {
        throw EConvertError("Invalid Module Address. Allowed values are 1..59.");
    }
}

void TGenericVUMO_Module::SaveToModuleFile() {
    const QString fileName = Host().AskSaveFileName(GetModulesFolder() + ValidFileName(GetName()) + ".vuf", ".vuf");
    if (fileName.isEmpty()) {
        return;
    }
    const QString question = QString("File %1 already exists. Overwrite?").arg(ExtractFileName(fileName));
    if (QFile::exists(fileName) && !Host().Ask(question, "Save", TQuestionButtons::YesNo)) {
        return;
    }
    const auto restoreStation = qScopeGuard([this, station = FAddress.Station] { SetStationAddress(station); });
    SetStationAddress(0);
    try {
        SaveToXmlFile(fileName);
    } catch (const EModelError& error) {
        LogError(error, true);
    }
}

const TDNodeClass& TVUMO_Module::Class() {
    static const TDNodeClass description =
        TClassBuilder<TVUMO_Module>("TVUMO_Module")
            .Image(42)
            .Property("EditingAllowed", &TVUMO_Module::GetEditingAllowed, &TVUMO_Module::SetEditingAllowed)
            .Setting("EditingAllowed", "VUMO", "Allow add, delete and modification of VUMO parameters.")
            .Build();
    return description;
}

void TVUMO_Module::Create() {
    Inherited::Create();
    SetDescription("VUMO Module");
    if (!EditAllowed()) {
        ChildLocks = LockedParts;
    }
}

bool TVUMO_Module::ForceSaveDefaultValues(const QString& attribute) const {
    // A module read from the file gets the locks of its context first, which a default value would leave in place.
    return attribute == u"ChildLocks" ? ChildLocks != (EditAllowed() ? TLockKinds{} : LockedParts)
                                      : Inherited::ForceSaveDefaultValues(attribute);
}

void TVUMO_Module::SetEditingAllowed(bool value) {
    if (value) {
        LocksMask.Include(lkSubComponents);
    } else {
        LocksMask.Exclude(lkSubComponents);
    }
}

void TVUMO_Module::AfterLoad() {
    Inherited::AfterLoad();
    TakeAddress();
}

void TVUMO_Module::TakeAddress() {
    if (GetStationAddress() == 0) {
        SetAddress(NextFreeIOModuleAddress(*this));
    }
}

void TVUMO_Module::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    if (ctrl && (EditAllowed() || !GetActiveLocks().Contains(lkSubComponents))) {
        const auto offer = [&](const TDNodeClass& type, const char* caption) {
            list.AddSubComponent(type, caption).LockKind = EditAllowed() ? lkNone : lkSubComponents;
        };
        offer(TVUMO_OutputBit::Class(), "Digital Output");
        offer(TVUMO_InputBit::Class(), "Digital Input");
        offer(TVUMO_OutputWord::Class(), "Write WORD");
        offer(TVUMO_InputWord::Class(), "Read WORD");
        offer(TVUMO_AnalogOutputWord::Class(), "Analog Output");
        offer(TVUMO_AnalogInputWord::Class(), "Analog Input");
    }
    Inherited::GetFeatures(ctrl, list);
}

bool TVUMO_Module::PerformAction(TNodeAction& action) {
    if (action.Name == "SaveToFile") {
        SaveToModuleFile();
    }
    Inherited::PerformAction(action);
    return false;
}

VUMO_DESCRIBE_NODE_CLASS(TIOModule)

} // namespace vumo::editor
