#pragma once

namespace vumo::editor {

class TNodeImage;

/// The columns of the project views.
enum TColumn {
    colName,
    colType,
    colID,
    colAddress,
    colStatus,
    colProduct,
    colArticle,
    colFunctionTest,
    colDescription
};

/// An image of a row.
struct TImageRef {
    /// Into the program's image list; -1 for none.
    int Index = -1;
    /// The node's own picture, which then takes the place of the list's image.
    const TNodeImage* Picture = nullptr;
};

enum class TTextColor { Default, Blue, Yellow, Navy, White, Grey, Highlight };

/// How a cell's text differs from the view's font.
struct TCellFont {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TTextColor Color = TTextColor::Default;
};

} // namespace vumo::editor
