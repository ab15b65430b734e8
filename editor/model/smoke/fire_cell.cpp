#include "editor/model/smoke/fire_cell.hpp"

#include <algorithm>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/control/module_library.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/views/features.hpp"
#include "editor/model/views/view.hpp"

namespace vumo::editor {
namespace {

constexpr int LastFireCellNumber = 99;
constexpr QLatin1String FunctionTestAction("Damper Function Test");

int TrailingNumber(const QString& name) {
    qsizetype start = name.size();
    while (start > 0 && name[start - 1] >= u'0' && name[start - 1] <= u'9') {
        --start;
    }
    return TryDecimalToInt(name.sliced(start)).value_or(0);
}

bool NoneHas(const std::vector<TFireCell*>& cells, const QString& name, int number) {
    return std::ranges::none_of(
        cells, [&](const TFireCell* cell) { return cell->GetName() == name || cell->GetFireCellNumber() == number; });
}

} // namespace

VUMO_DESCRIBE_NODE_CLASS(TSmokeComponent)

const TDNodeClass& TFireCell::Class() {
    static const TDNodeClass description =
        TClassBuilder<TFireCell>("TFireCell")
            .Image(35)
            .Property("DamperFunctionTest", &TFireCell::DamperFunctionTest)
            .Property("AlwaysIncludeFunctionTestCode", &TFireCell::AlwaysIncludeFunctionTestCode)
            .Property("FireCellID", &TFireCell::FireCellID)
            .Setting("FireCellID", "ID", "Fire cell ID used by Korven unit.")
            .Setting("DamperFunctionTest", "Dampers",
                     "Access settings for Damper Function Test. "
                     "Select and then press the displayed button to display the dialog.")
            .Setting("AlwaysIncludeFunctionTestCode", "Dampers",
                     "Include function test code even when globally disabled.")
            .Build();
    return description;
}

void TFireCell::Create() {
    Inherited::Create();
    BaseName = "Fire Cell";
    SetDescription("Fire Cell");
    SetHint("Fire Cell");
    Help = "Fire/smoke alarm from one detector in the fire cell triggers alarm and dampers in the entire fire cell "
           "(but not in other cells).";
    HelpBookmark = "Firecell";
    Numbered = true;
    DamperFunctionTest = CreateDelegate<TDamperFunctionTest>(*this);
}

void TFireCell::BeforeLoad() {
    Inherited::BeforeLoad();
    // A document without days means the modules' own timers, not the schedule of a new cell.
    DamperFunctionTest->Weekdays = 0;
}

bool TFireCell::ForceSaveDefaultValues(const QString& attribute) const {
    return attribute == u"DamperFunctionTest.Weekdays";
}

int TFireCell::GetFireCellNumber() const {
    if (FireCellID == 0) {
        const int fromName = TrailingNumber(GetName());
        FireCellID = fromName != 0 ? fromName : FSavedAutoFireCellNumber;
        FSavedAutoFireCellNumber = FireCellID;
    }
    return FireCellID;
}

std::vector<TFireCell*> TFireCell::OtherCells() const {
    auto cells = GetOwner() ? GetOwner()->AllOfType<TFireCell>() : std::vector<TFireCell*>{};
    std::erase(cells, this);
    return cells;
}

bool TFireCell::IsNameFree(const QString& name, int number) const {
    return NoneHas(OtherCells(), name, number);
}

QString TFireCell::GetUniqueName(const QString& base, const TClassList&) {
    const auto others = OtherCells();
    for (int number = 1;; ++number) {
        if (QString name = base + u' ' + QString::number(number); NoneHas(others, name, number)) {
            return name;
        }
    }
}

QStringList TFireCell::GetModuleTypes() {
    QStringList lines;
    for (const TModuleFile& file : ListModuleFiles(GetModulesFolder(), TVUMO_Module::Class())) {
        lines += file.ProductName + u'=' + file.Path;
    }
    return lines;
}

QString TFireCell::GetText(int column) const {
    if (column == colID) {
        return QString::number(GetFireCellNumber());
    }
    return column == colFunctionTest ? DamperFunctionTest->Summary() : Inherited::GetText(column);
}

bool TFireCell::SetTextAllowed(const TDCtrl* ctrl, int column) const {
    return column == colID || Inherited::SetTextAllowed(ctrl, column);
}

void TFireCell::SetText(TDCtrl* ctrl, int column, const QString& value) {
    Inherited::SetText(ctrl, column, value);
    const int number = TryDecimalToInt(value).value_or(0);
    if (column == colID && number >= 1 && number <= LastFireCellNumber) {
        const auto step = BeginModify(false, "Changed fire cell ID");
        FireCellID = number;
        Modification();
        Invalidate(false, "Property FireCellID changed");
    }
}

void TFireCell::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    for (const TModuleFile& file : ListModuleFiles(GetModulesFolder(), TVUMO_Module::Class())) {
        list.AddOperation(ModuleActionPrefix + file.Path, file.Hint, mcAdd);
    }
    if (Options().ShowAllTypes) {
        list.AddSubComponent(TCustomDamperModule::Class(), "Damper Module");
    }
    list.AddOperation(FunctionTestAction, "Damper Function Test...");
    Inherited::GetFeatures(ctrl, list);
}

bool TFireCell::SubComponentSupported(const TDCtrl* ctrl, const TDNodeClass& type) const {
    return type.InheritsFrom(TDamperModule::Class()) || type.InheritsFrom(TDamperID::Class()) ||
           type.InheritsFrom(TSmokeDetectorID::Class()) || Inherited::SubComponentSupported(ctrl, type);
}

TDNode& TFireCell::GetUndoNode(const TFeature& feature) {
    // The dialog can change the cell's siblings too.
    return feature.FeatureName == FunctionTestAction && GetOwner() ? *GetOwner() : *this;
}

bool TFireCell::PerformAction(TNodeAction& action) {
    if (action.Name == FunctionTestAction) {
        EditFunctionTest(action.Ctrl ? action.Ctrl->GetView() : nullptr);
    }
    return AddModule(action) || Inherited::PerformAction(action);
}

void TFireCell::EditFunctionTest(const IView* view) {
    std::vector<TDNode*> selected = view ? view->GetSelectedComponents() : std::vector<TDNode*>{};
    std::erase_if(selected, [](TDNode* node) { return !ObjectAs<TFireCell>(node); });
    if (selected.empty()) {
        selected.push_back(this);
    }
    // The action runs on every selected cell, and the first one opens the dialog for all.
    if (selected.front() != this) {
        return;
    }
    TDamperFunctionTestChoice choice(*this, selected);
    if (Host().EditFunctionTest(choice)) {
        choice.Save();
    }
}

bool TFireCell::AddModule(TNodeAction& action) {
    if (!action.Name.startsWith(ModuleActionPrefix)) {
        return false;
    }
    TDNode* module = AddChildFromXmlFile(TextAfter(action.Name, ":"), TVUMO_Module::Class());
    if (!module) {
        return false;
    }
    module->SetExpanded(true);
    module->AfterLoad();
    action.Result = module;
    if (IView* view = action.Ctrl ? action.Ctrl->GetView() : nullptr) {
        view->PostEditColumn(*module, colName);
        view->PostSelect(*this, false);
        view->PostExpand(*this);
    }
    return true;
}

} // namespace vumo::editor
