#pragma once

#include "editor/ui/print/printed_page.hpp"

namespace vumo::editor {

class TDNodeVirtualStringTree;

struct TPrintOptions {
    /// For each column of the view, whether it is printed.
    std::vector<bool> Columns;
    /// Only the selected rows and those below them.
    bool OnlySelected = false;
    bool ExpandCollapsed = true;
    bool ColumnSeparators = true;
    bool RowSeparators = true;
    /// The title line on every page, and the column headings.
    bool Header = true;
    /// Whether the pages after the first have column headings too.
    bool HeadingsOnEachPage = true;
    bool Grayscale = false;
};

/// Fits the view's columns to their contents, and sets its rows as a table on one page or more.
TPrintedDocument LayOutTree(TDNodeVirtualStringTree& tree, const TPrintOptions& options, const QString& title,
                            const QPageLayout& paper);

} // namespace vumo::editor
