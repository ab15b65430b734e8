#include "editor/model/tables/exchange.hpp"

#include <QFile>

#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"

namespace vumo::editor {
namespace {

constexpr int ImportError = 7;

QStringList ExportHeader(TExportFileFormats format) {
    if (format == effDampers) {
        return {"Damper ID", "Description", "Fire Cell"};
    }
    return {"ID", "Description", "Fire Cell", "Type", "Data 1", "Data 2"};
}

std::optional<TComponentListType> ListTypeOf(const TDNode& node) {
    if (node.Is<TDamper>() || node.Is<TDamperID>()) {
        return cltDamper;
    }
    if (node.Is<TSmokeDetector>() || node.Is<TSmokeDetectorID>()) {
        return cltDetector;
    }
    if (node.Is<TDamperModule>()) {
        return cltDamperModule;
    }
    return node.Is<TIOModule>() ? std::optional(cltIOModule) : std::nullopt;
}

QStringList CommonColumns(const TDNode& node) {
    const auto* cell = node.FindOwnerComponentByType<TFireCell>();
    const QString description = node.GetDescription();
    return {node.GetShortestPath(1), description.isEmpty() ? node.GetStoredHelp() : description,
            cell ? cell->GetShortestPath(1) : QString()};
}

QStringList DataColumns(const TDNode& node) {
    if (const auto* module = ObjectAs<TGenericVUMO_Module>(&node)) {
        const auto [group, station] = module->GetAddress();
        return {module->ProductName, group > 0 ? QString("%1.%2").arg(group).arg(station) : QString::number(station)};
    }
    if (const auto* module = node.FindOwnerComponentByType<TDamperModule>()) {
        return {module->GetName(), QString::number(module->ChildTypeIndex(node) + 1)};
    }
    return {"*** UNDEFINED ***"};
}

} // namespace

void TExchange::Load(const TDNode& root, TExportFileFormats format) {
    ExFormat = format;
    Rows.clear();
    if (format == effDampers) {
        const auto addRow = [this](const TDNode& node) { Rows.append(CommonColumns(node)); };
        root.ForAllOfType(TDamperID::Class(), addRow, eExcludeSelf);
        root.ForAllOfType(TDamper::Class(), addRow, eExcludeSelf);
        return;
    }
    for (const TDNode* node : root.AllOfType<TDNode>(eExcludeSelf)) {
        if (const auto type = ListTypeOf(*node)) {
            Rows.append(CommonColumns(*node) << QString::number(*type) << DataColumns(*node));
        }
    }
}

bool TExchange::SaveToFile(const QString& fileName, bool header, QChar sepChar, bool quoteChar) const {
    try {
        SaveFile(fileName, WriteTable(header ? TTableRows{ExportHeader(ExFormat)} + Rows : Rows, sepChar, quoteChar));
        return true;
    } catch (const EModelError& error) {
        AddLogMessage({}, ltError, 0, QString("Export failed. %1").arg(error.what()), true);
        return false;
    }
}

bool ExportTable(const TDNode& root, const QString& fileName, const TExportSettings& settings) {
    const QString question = QString("File %1 exists. Overwrite?").arg(ExtractFileName(fileName));
    if (QFile::exists(fileName) && !Host().Ask(question, "Export", TQuestionButtons::OkCancel)) {
        return false;
    }
    TExchange exchange;
    exchange.Load(root, settings.Format);
    return exchange.SaveToFile(fileName, settings.Header, settings.Separator, settings.Quote);
}

QStringList ImportHeader(TExportFileFormats format) {
    return format == effDampers ? QStringList{"Damper", "Description", "Fire Cell"} : ExportHeader(format);
}

std::optional<TTableRows> LoadStringList(const QString& fileName, QChar separator, bool headerInFirstRow) {
    try {
        return ReadTable(ReadFile(fileName), separator.isNull() ? TabSeparator : separator, headerInFirstRow);
    } catch (const EModelError& error) {
        AddLogMessage({}, ltInfo, 0, "Unable to open file " + fileName, true, error.what());
    } catch (const std::exception& error) {
        AddLogMessage({}, ltError, ImportError, "Import error", true, error.what());
    }
    return std::nullopt;
}

} // namespace vumo::editor
