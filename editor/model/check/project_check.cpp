#include <QFile>
#include <algorithm>
#include <map>
#include <set>

#include "editor/model/check/check_window.hpp"
#include "editor/model/host.hpp"
#include "editor/model/image/problems.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/files.hpp"

namespace vumo::editor {
namespace {

/// How a line goes into the message log, where its type and number together identify it.
struct TLogKind {
    TLogType Type;
    int Number;
};

constexpr TLogKind CheckStarted{ltInfo, 2};
constexpr TLogKind CleanResult{ltInfo, 4};
constexpr TLogKind IncompleteFireCell{ltWarning, 1};
constexpr TLogKind ResultWithWarnings{ltWarning, 3};
constexpr TLogKind DuplicateAddress{ltWarning, 4};
constexpr TLogKind DuplicateName{ltWarning, 5};
constexpr TLogKind NoFireCells{ltError, 1};
constexpr TLogKind TooManyDamperModules{ltError, 3};
constexpr TLogKind DuplicateFireCellID{ltError, 4};
constexpr TLogKind NoOutputFile{ltError, 14};
constexpr TLogKind ResultWithErrors{ltError, 15};

/// The nodes that share their key with another. The first of a key comes in when the second is met.
template <class Node, class KeyOf>
std::vector<Node*> FindDuplicates(const std::vector<Node*>& nodes, KeyOf keyOf) {
    std::map<std::invoke_result_t<KeyOf, Node*>, Node*> unreportedFirst;
    std::vector<Node*> duplicates;
    for (Node* node : nodes) {
        const auto [entry, isNew] = unreportedFirst.try_emplace(std::invoke(keyOf, node), node);
        if (isNew) {
            continue;
        }
        if (Node* first = std::exchange(entry->second, nullptr)) {
            duplicates.push_back(first);
        }
        duplicates.push_back(node);
    }
    return duplicates;
}

QString QuotedPath(const TDNode& node, int numFields = 1) {
    return u'"' + node.GetShortestPath(numFields) + u'"';
}

/// One run of the check.
class TProjectCheck {
public:
    TProjectCheck(const TSmokeControl& control, ICheckWindow& window)
        : FControl(control), FRoot(control.GetRootComponent()), FWindow(window) {}

    bool Run(const TProjectFile& file) {
        FWindow.AddLine({});
        Tell(FControl, CheckStarted,
             QString(R"(--- Checking project "%1" (%2) ---)").arg(FControl.GetName(), file.CaptionName));
        FWindow.AddLine({});
        CheckStructure();
        FWindow.AddLine({});
        Generate(file.FileName);
        FWindow.AddLine({});
        Tell(FControl, ResultKind(), QString("--- Result %1 warning(s), %2 error(s) ---").arg(FWarnings).arg(FErrors));
        return FErrors == 0;
    }

private:
    void CheckStructure() {
        if (FControl.ErrorNoFireCells && !FRoot.FindChildComponentByType<TFireCell>()) {
            Fail(NoFireCells, "No fire cells");
        }
        CheckUnitNames(TFireCell::Class(), "fire cell");
        CheckModules();
        CheckFireCellNumbers();
        CheckAlarmSources();
        CheckDampers();
        CheckUnitNames(TDamperModule::Class(), "damper module");
        if (std::ssize(FRoot.AllOfType<TDamperModule>()) > FControl.MaxDamperModules) {
            Fail(TooManyDamperModules, QString("Max %1 damper modules allowed").arg(FControl.MaxDamperModules));
        }
        CheckUnitNames(TDamper::Class(), "damper");
        CheckUnitNames(TDamperID::Class(), "damper ID");
        CheckUnitNames(TSmokeDetector::Class(), "detector");
        CheckUnitNames(TSmokeDetectorID::Class(), "detector ID");
        CheckUnitNames(TIOModule::Class(), "I/O module");
        CheckUnitNames(TDataModule::Class(), "data module");
    }

    void CheckUnitNames(const TDNodeClass& type, const QString& word) {
        std::vector<TDNode*> nodes;
        FRoot.ForAllOfType(type, [&](TDNode& node) { nodes.push_back(&node); }, eIncludeSelf);
        std::erase_if(nodes, [](const TDNode* node) { return node->Is<TVUMO_IDComponent>() && !node->GetEnabled(); });
        TellCount(std::ssize(nodes), word);
        for (const TDNode* node : FindDuplicates(nodes, [](const TDNode* each) { return each->GetName().toUpper(); })) {
            Warn(*node, DuplicateName, "Duplicate names: " + QuotedPath(*node, 2));
        }
    }

    void CheckModules() {
        const auto modules = FRoot.AllOfType<TGenericVUMO_Module>();
        TellCount(std::ssize(modules) - std::ranges::count_if(modules, &TDNode::Is<TVR2>), "VUMO module");
        for (const TDNode* module : FindDuplicates(modules, &TGenericVUMO_Module::GetAddress)) {
            Warn(*module, DuplicateAddress, "Duplicate VUMO addresses: " + QuotedPath(*module));
        }
    }

    /// Counted as warnings only: the image gives such cells other numbers.
    void CheckFireCellNumbers() {
        const auto cells = FRoot.AllOfType<TFireCell>();
        TellCount(std::ssize(cells), "fire fell");
        for (const TFireCell* cell : FindDuplicates(cells, &TFireCell::GetFireCellNumber)) {
            Warn(*cell, DuplicateFireCellID,
                 QString("Duplicate fire cell IDs: %1: ID = %2")
                     .arg(QuotedPath(*cell), QString::number(cell->GetFireCellNumber())));
        }
    }

    std::set<const TDNode*> TargetsOfFireInputs() const {
        std::set<const TDNode*> targets;
        for (const TVUMO_Bit* point : FControl.AllOfType<TVUMO_Bit>()) {
            const TDNode* function = point->Action->GetTarget();
            if (!function || function->GetName() != u"Fire Alarm Input") {
                continue;
            }
            for (const TReference* link : point->AllOfType<TReference>()) {
                targets.insert(link->GetTarget());
            }
        }
        return targets;
    }

    void CheckAlarmSources() {
        const bool detectorsCount = FControl.GetIncludeDetectors();
        const QString finding = detectorsCount ? "No fire alarm input or enabled detector in fire cell "
                                               : "No fire alarm input for fire cell ";
        const std::set<const TDNode*> withInput = TargetsOfFireInputs();
        for (const TFireCell* cell : FControl.AllOfType<TFireCell>()) {
            const bool hasDetector =
                detectorsCount && std::ranges::any_of(cell->AllOfType<TSmokeDetector>(), &TDNode::GetEnabled);
            if (!hasDetector && !withInput.contains(cell)) {
                Warn(*cell, IncompleteFireCell, finding + QuotedPath(*cell));
            }
        }
    }

    void CheckDampers() {
        std::set<const TFireCell*> withDamper;
        for (const TDamper* damper : FControl.AllOfType<TDamper>()) {
            withDamper.insert(damper->FindOwnerComponentByType<TFireCell>());
        }
        for (const TFireCell* cell : FControl.AllOfType<TFireCell>()) {
            if (!withDamper.contains(cell)) {
                Warn(*cell, IncompleteFireCell, "No damper in fire cell " + QuotedPath(*cell));
            }
        }
    }

    void Generate(const QString& projectFileName) {
        const QString cfgFileName = ChangeFileExt(projectFileName, ".cfg");
        auto* unit = FControl.FindChildComponentByType<TVR2>();
        if (!unit) {
            Fail(NoOutputFile, "No output file created");
            QFile::remove(cfgFileName);
            return;
        }
        QStringList messages;
        const TGeneratedFiles written = unit->GenerateConfigurationFile(projectFileName, messages);
        for (const QString& line : std::as_const(messages)) {
            FWindow.AddLine(line);
            FErrors += line.startsWith(ErrorPrefix) ? 1 : 0;
            FWarnings += line.startsWith(WarningPrefix) ? 1 : 0;
        }
        if (written.Image) {
            FWindow.AddLine({});
            FWindow.AddLine(QString("Configuration file %1 created").arg(cfgFileName));
            // A listing that is switched off, or could not be written, would be an old one or none.
            if (written.Listing) {
                FWindow.AddLine(QString("List file %1 created").arg(ChangeFileExt(projectFileName, ".lst")));
            }
            FWindow.FilesGenerated(projectFileName);
        }
    }

    TLogKind ResultKind() const {
        if (FErrors > 0) {
            return ResultWithErrors;
        }
        return FWarnings > 0 ? ResultWithWarnings : CleanResult;
    }

    void TellCount(qsizetype count, const QString& word) { FWindow.AddLine(QString("%1 %2(s)").arg(count).arg(word)); }

    void Tell(const TDNode& node, TLogKind kind, const QString& text) {
        FWindow.AddLine(node.LogMessage(kind.Type, kind.Number, text));
    }

    void Warn(const TDNode& node, TLogKind kind, const QString& text) {
        Tell(node, kind, text);
        ++FWarnings;
    }

    void Fail(TLogKind kind, const QString& text) {
        Tell(FControl, kind, text);
        ++FErrors;
    }

    const TSmokeControl& FControl;
    const TDNode& FRoot;
    ICheckWindow& FWindow;
    int FWarnings = 0;
    int FErrors = 0;
};

} // namespace

bool TSmokeControl::CheckAndCompile(const TProjectFile& file, ICheckWindow& window) {
    Host().ClearLog();
    return TProjectCheck(*this, window).Run(file);
}

} // namespace vumo::editor
