#include "editor/ui/exchange/list_import.hpp"

#include "editor/model/context/context.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/context/undo.hpp"
#include "editor/model/control/module_addresses.hpp"
#include "editor/model/document/documents.hpp"
#include "editor/model/host.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace vumo::editor {
namespace {

constexpr int ImportError = 7;
constexpr int ImportWarning = 7;
constexpr int LastGroup = 63;

/// A fault of a row whose text tells the user what is wrong with it.
class ERowError : public EModelError {
public:
    using EModelError::EModelError;
};

struct TRow {
    TRow(const QStringList& cells, int number)
        : Number(number),
          Name(cells.value(0)),
          Description(cells.value(1)),
          FireCell(cells.value(2)),
          Type(TryStrToInt(cells.value(3)).value_or(0)),
          Data1(cells.value(4)),
          Data2(cells.value(5)) {}

    int Number;
    QString Name;
    QString Description;
    QString FireCell;
    /// A TComponentListType, if the row is sound.
    int Type;
    QString Data1;
    QString Data2;

    QString InvalidType() const { return QString("Invalid type code on line %1").arg(Number); }
};

/// A damper or a detector may name a module that is defined further down, so the modules come first.
enum class TPass { Modules, Parts };

void TakeTexts(TDNode& node, const TRow& row) {
    node.SetName(row.Name);
    node.SetDescription(row.Description);
}

/// The project check would let an address pass that no module can have, and the damper would never get its commands.
TModuleAddress AddressOf(const TRow& row) {
    QString text = row.Data2;
    const int group = text.contains(u'.') ? StrToInt(SplitFirst(text, ".")) : 0;
    const int station = StrToInt(text);
    if (group < 0 || group > LastGroup || station < 1 || station > LastModuleStation) {
        throw ERowError(QString("Invalid address in column 6 on row %1").arg(row.Number));
    }
    return {group, station};
}

/// One run over a list.
class TListImport {
public:
    TListImport(TDNode& root, TQX_VR2& unit, const TImportList& list) : FRoot(root), FUnit(unit), FList(list) {}

    /// One line for each row that failed.
    QStringList Run() {
        QStringList errors;
        for (const TPass pass : {TPass::Modules, TPass::Parts}) {
            int number = FirstDataRowNumber;
            for (const QStringList& cells : FList.Rows) {
                const TRow row(cells, number++);
                try {
                    ImportRow(row, pass);
                } catch (const ERowError& error) {
                    errors += error.what();
                } catch (const std::exception&) {
                    errors += row.InvalidType();
                }
            }
        }
        return errors;
    }

    /// For an import that stands: the rows that came out otherwise than their author is likely to expect.
    void LogWarnings() const {
        for (const auto& [node, text] : FWarnings) {
            AddLogMessage(node, ltWarning, ImportWarning, text);
        }
    }

private:
    void Warn(const TDNode& node, const TRow& row, const QString& text) {
        FWarnings.emplace_back(node.GetID(), QString("Import, row %1: %2").arg(QString::number(row.Number), text));
    }

    void ImportRow(const TRow& row, TPass pass) {
        if (row.Name.isEmpty()) {
            return;
        }
        ResolveFireCell(row.FireCell.isEmpty() ? FList.DefFireCell : row.FireCell);
        if (FList.DataFormat == effDampers) {
            if (pass == TPass::Modules) {
                TakeTexts(CreateNode<TDamperID>(*FCell), row);
            }
        } else if (pass == (row.Type > cltDetector ? TPass::Modules : TPass::Parts)) {
            ImportComponent(row);
        }
    }

    /// Without a name, the cell of the row before serves again.
    void ResolveFireCell(const QString& name) {
        if (!name.isEmpty()) {
            const auto namesakes = FRoot.FindAllByName(name);
            const auto cell = std::ranges::find_if(namesakes, &TDNode::Is<TFireCell>);
            FCell = cell == namesakes.end() ? nullptr : *cell;
        }
        if (!FCell) {
            FCell = &CreateNode<TFireCell>(FUnit);
            FCell->SetName(name);
        }
        FCell->SetExpanded(true);
    }

    void ImportComponent(const TRow& row) {
        switch (row.Type) {
        case cltDamper:
            ImportPart<TDamper, TDamperID>(row);
            break;
        case cltDetector:
            ImportPart<TSmokeDetector, TSmokeDetectorID>(row);
            break;
        case cltDamperModule:
            ImportModule(row);
            break;
        case cltIOModule:
            ImportOtherModule(row);
            break;
        default:
            throw ERowError(row.InvalidType());
        }
    }

    template <class Part, class Placeholder>
    void ImportPart(const TRow& row) {
        if (row.Data1.isEmpty()) {
            TakeTexts(CreateNode<Placeholder>(*FCell), row);
            return;
        }
        TDNode& part = PartOfModule(Part::Class(), row);
        TakeTexts(part, row);
        part.SetEnabled(true);
        if (!row.FireCell.isEmpty() && !part.ChildOf(*FCell)) {
            Warn(part, row, QString(R"("%1" is in its module's fire cell, not in "%2")").arg(row.Name, row.FireCell));
        }
    }

    TDNode& PartOfModule(const TDNodeClass& type, const TRow& row) const {
        const auto* module = ObjectAs<TDamperModule>(FRoot.FindChildComponentByName(row.Data1, eExcludeSelf));
        if (!module) {
            throw ERowError(
                QString("Module %1 not found for column 5, row %2").arg(row.Data1, QString::number(row.Number)));
        }
        const int position = row.Data2.isEmpty() ? 1 : StrToIntOrZero(row.Data2);
        TDNode* part = position > 0 ? module->ChildByTypeIndex(type, position - 1, false) : nullptr;
        if (!part) {
            throw ERowError(QString("Invalid index in column 6 on row %1").arg(row.Number));
        }
        return *part;
    }

    void ImportModule(const TRow& row) {
        const QString file = ModuleFile(row.Data1);
        const QString line = QString::number(row.Number);
        if (file.isEmpty()) {
            throw ERowError(QString("Module file not found for module %1, line %2").arg(row.Data1, line));
        }
        auto* module = ObjectAs<TVUMO_Module>(CreateFromXmlFile(file, *FCell));
        if (!module) {
            throw ERowError(
                QString("Module file %1 for module %2 not found or invalid, line %3").arg(file, row.Data1, line));
        }
        module->SetAddress(AddressOf(row));
        TakeTexts(*module, row);
        if (!IsModuleGroup(module->GetGroupAddress())) {
            Warn(*module, row, QString(R"(the group address of "%1" is not 0, 61, 62 or 63)").arg(row.Name));
        }
    }

    void ImportOtherModule(const TRow& row) {
        const QString file = ModuleFile(row.Data1);
        if (const TDNode* module = file.isEmpty() ? nullptr : CreateFromXmlFile(file, *FCell)) {
            Warn(*module, row, QString(R"("%1" was added without its name and address)").arg(row.Name));
        } else {
            Warn(FUnit, row, QString(R"("%1" was not imported)").arg(row.Name));
        }
    }

    /// Empty for a type that the library does not have.
    QString ModuleFile(const QString& typeName) const {
        const QString key = typeName + u'=';
        for (const QString& entry : FLibrary) {
            if (entry.startsWith(key, Qt::CaseInsensitive)) {
                return entry.sliced(key.size());
            }
        }
        return {};
    }

    const QStringList FLibrary = TFireCell::GetModuleTypes();
    TDNode& FRoot;
    TQX_VR2& FUnit;
    const TImportList& FList;
    TDNode* FCell = nullptr;
    /// The ID of the node concerned, and the text.
    std::vector<std::pair<QString, QString>> FWarnings;
};

} // namespace

bool DoImportStringGrid(TDNode& root, const TImportList& list,
                        const std::function<void(const QString&)>& addErrorLine) {
    auto* unit = root.FindChildComponentByType<TQX_VR2>();
    if (!unit) {
        AddLogMessage({}, ltSystemError, 0, "Could not find Central Unit in project!", true);
        return false;
    }
    TDNodeContext& context = *root.GetContext();
    const bool wasModified = context.GetModified();
    // The history cannot take a failed import back: it may be switched off, or hold no step for this one.
    const TSnapshot before(*unit, true);
    auto step = unit->BeginModify(true, "Import");
    TListImport listImport(root, *unit, list);
    const QStringList errors = listImport.Run();
    if (errors.isEmpty()) {
        // Descriptions and addresses do not count as changes by themselves.
        unit->Modification();
        unit->Invalidate(true, "Import");
        listImport.LogWarnings();
        return true;
    }

    before.Restore(*unit);
    unit->ClearModifications();
    step.EndModify();
    context.SetModified(wasModified);
    context.Reinit();
    std::ranges::for_each(errors, addErrorLine);
    AddLogMessage({}, ltError, ImportError, "Import error", true);
    return false;
}

} // namespace vumo::editor
