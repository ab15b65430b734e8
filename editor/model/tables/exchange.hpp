#pragma once

#include <optional>

#include "editor/model/tables/table_text.hpp"

// The lists of dampers, detectors and modules that installers keep in spreadsheets.
namespace vumo::editor {

class TDNode;

enum TExportFileFormats {
    effDampers,    ///< "Damper List"
    effComponents, ///< "Component List"
};

/// The column "Type" of a component list.
enum TComponentListType { cltDamper = 1, cltDetector, cltDamperModule, cltIOModule };

/// A project's components as a table.
class TExchange {
public:
    void Load(const TDNode& root, TExportFileFormats format);
    /// A failure is logged and shown.
    bool SaveToFile(const QString& fileName, bool header, QChar sepChar, bool quoteChar) const;

    TTableRows Rows;
    TExportFileFormats ExFormat = effDampers;
};

/// What the export dialog offers, as it opens.
struct TExportSettings {
    TExportFileFormats Format = effDampers;
    QChar Separator = TabSeparator;
    bool Header = true;
    bool Quote = true;
};

/// Asks before overwriting, and writes the table. False when nothing was written.
bool ExportTable(const TDNode& root, const QString& fileName, const TExportSettings& settings);

/// The titles above the import's grid.
QStringList ImportHeader(TExportFileFormats format);
/// The rows for the import's grid. A file that cannot be read is logged and shown, and gives nothing.
std::optional<TTableRows> LoadStringList(const QString& fileName, QChar separator, bool headerInFirstRow);

} // namespace vumo::editor
