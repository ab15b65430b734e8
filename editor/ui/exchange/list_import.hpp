#pragma once

#include <functional>

#include "editor/model/tables/exchange.hpp"

namespace vumo::editor {

/// Messages count the rows of the import's grid from 1, and its titles are the first.
inline constexpr int FirstDataRowNumber = 2;

/// What the import window holds when the user presses "Import".
struct TImportList {
    /// Without the titles.
    TTableRows Rows;
    TExportFileFormats DataFormat = effComponents;
    /// For the rows that name no fire cell.
    QString DefFireCell;
};

/// Builds the list's fire cells, modules and IDs in the project as one undo step. When any row fails, each such row is
/// told to `addErrorLine`, the project and its history stay as they were, and the result is false. An import
/// that succeeds logs a warning for each row that it passed over or that is probably a mistake.
bool DoImportStringGrid(TDNode& root, const TImportList& list, const std::function<void(const QString&)>& addErrorLine);

} // namespace vumo::editor
