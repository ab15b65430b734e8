#include "editor/ui/print/tree_layout.hpp"

#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>

#include "editor/model/host.hpp"
#include "editor/ui/app/images.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {
namespace {

/// From hundredths of an inch. The view's pixels count as such, so a column of 200 pixels prints two inches wide.
constexpr int Conv(int hundredths) {
    return hundredths * UnitsPerInch / 100;
}

constexpr int Margin = 10 * UnitsPerMillimetre;
constexpr int Gap = Conv(5);
constexpr int IconSize = Conv(16);
constexpr int BelowHeadings = Conv(6);
/// In the view's pixels.
constexpr int ColumnSpacing = 10;
constexpr int ImageSpacing = 2;
/// Enough for an image to print sharply.
constexpr int ImagePixels = 64;

QImage CheckBoxImage(bool checked) {
    QImage image(ImagePixels, ImagePixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWindow(0, 0, 16, 16);
    painter.drawRect(3, 3, 10, 10);
    if (checked) {
        painter.drawPolyline(QPolygon({{5, 8}, {7, 11}, {11, 5}}));
    }
    return image;
}

QImage ToGray(const QImage& image) {
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
    gray.setAlphaChannel(image.convertToFormat(QImage::Format_Alpha8));
    return gray;
}

bool IsBlank(const QString& text) {
    return QStringView(text).trimmed().isEmpty();
}

/// Also for a hidden column, which has no width, and for the last one, which the view stretches.
int FittedWidth(const TDNodeVirtualStringTree& tree, int column) {
    if (!tree.isColumnHidden(column) && column != tree.header()->logicalIndexAt(tree.header()->length() - 1)) {
        return tree.columnWidth(column);
    }
    const int contents = static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(column);
    return std::max({contents, tree.header()->sectionSizeHint(column), tree.Columns()[column].MinWidth});
}

/// One pass over a view.
class TTreeLayout {
public:
    TTreeLayout(TDNodeVirtualStringTree& tree, const TPrintOptions& options, TPrintedDocument& document)
        : FTree(tree), FOptions(options), FDocument(document) {
        for (int column = 0; column < std::ssize(tree.Columns()); ++column) {
            FWidths.push_back(FittedWidth(tree, column));
            if (options.Columns.at(column)) {
                FPrintedColumns.push_back(column);
            }
        }
    }

    void Run() {
        BeginPage();
        AddRowsBelow(FTree.RootRow(), !FOptions.OnlySelected);
        if (FOptions.Header) {
            AddTitleLines();
        }
    }

private:
    TPrintedPage& Page() { return FDocument.Pages.back(); }

    void BeginPage() {
        FDocument.Pages.emplace_back();
        NodePosY = Margin;
        if (!FOptions.Header) {
            return;
        }
        NodePosY += 2 * FLineHeight;
        if (FOptions.HeadingsOnEachPage || FDocument.Pages.size() == 1) {
            AddHeadings();
        }
    }

    void AddHeadings() {
        int x = Margin;
        for (const int column : FPrintedColumns) {
            const int width = Conv(FWidths[column]);
            Page().Texts.push_back({FTree.Columns()[column].Caption, {x, NodePosY, width + Gap, FLineHeight}, true});
            x += width + 2 * Gap;
        }
        NodePosY += BelowHeadings + FLineHeight;
    }

    /// Last of all, when the number of pages is known.
    void AddTitleLines() {
        const QDateTime now = Host().Now();
        const QString title = QString("%1 %2 %3")
                                  .arg(FDocument.Title, QLocale().toString(now.date(), QLocale::ShortFormat),
                                       now.time().toString(u"HH:mm:ss"));
        const int right = FDocument.PrintableRect().right() - Gap;
        int number = 0;
        for (TPrintedPage& page : FDocument.Pages) {
            const QString pageText = QString("Page %1 (%2)").arg(++number).arg(FDocument.Pages.size());
            const int left = right - FMetrics.horizontalAdvance(pageText);
            page.Texts.push_back({title, {Margin, Margin, left - Gap - Margin, FLineHeight}});
            page.Texts.push_back({pageText, {left, Margin, right + Gap - left, FLineHeight}});
        }
    }

    void AddRowsBelow(TTreeRow& parent, bool parentIsPrinted) {
        for (const auto& row : parent.Children()) {
            const bool printed = parentIsPrinted || FTree.IsSelected(*row);
            const bool open = FOptions.ExpandCollapsed || row->GetExpanded();
            if (printed) {
                AddRow(*row, !open && !row->Children().empty());
            }
            if (open) {
                AddRowsBelow(*row, printed);
            }
        }
    }

    void AddRow(const TTreeRow& row, bool hidesChildren) {
        if (NodePosY + FRowHeight + Margin > FDocument.PaperRect().height()) {
            BeginPage();
        }
        QStringList texts;
        for (int column = 0; column < std::ssize(FWidths); ++column) {
            texts += FTree.IndexOf(row, column).data().toString();
        }
        int x = Margin;
        for (const int column : FPrintedColumns) {
            const int width = Conv(FWidths[column]);
            const int left = column == 0 ? x + Conv(row.Level() * FTree.indentation()) : x;
            if (FOptions.RowSeparators && !FFirstRow) {
                const int y = NodePosY - FRowHeight / 8;
                Page().Lines.emplace_back(left - Gap, y, x + width + Gap, y);
            }
            const int textX = column == 0 ? AddImages(row, left, hidesChildren) : left;
            if (!IsBlank(texts[column])) {
                Page().Texts.push_back({texts[column], {textX, NodePosY, width + Overflow(texts, column), FRowHeight}});
            }
            if (FOptions.ColumnSeparators && column > 0) {
                Page().Lines.emplace_back(x - Gap, NodePosY, x - Gap, NodePosY + FRowHeight);
            }
            x += Conv(FWidths[column] + ColumnSpacing);
        }
        NodePosY += FRowHeight;
        FFirstRow = false;
    }

    /// The room that the empty cells after a column leave for its text.
    int Overflow(const QStringList& texts, int column) const {
        int room = 0;
        for (int next = column + 1; next < texts.size() && IsBlank(texts[next]); ++next) {
            room += Conv(FWidths[next] + ColumnSpacing);
        }
        return room;
    }

    /// Gives the place where the text starts.
    int AddImages(const TTreeRow& row, int left, bool hidesChildren) {
        if (hidesChildren) {
            const int overhang = Conv(2 * ImageSize + ImageSpacing);
            Page().Images.push_back(
                {ImageOf(NamedImage("expand")), {left - overhang, NodePosY, overhang + IconSize, IconSize}});
        }
        const QModelIndex index = FTree.IndexOf(row);
        if (const QVariant state = index.data(Qt::CheckStateRole); state.isValid()) {
            Page().Images.push_back({state == Qt::Unchecked ? FUnchecked : FChecked, IconAt(left)});
            left += Conv(ImageSize + ImageSpacing);
        }
        if (const auto icon = index.data(Qt::DecorationRole).value<QIcon>(); !icon.isNull()) {
            Page().Images.push_back({ImageOf(icon), IconAt(left)});
            left += IconSize + Gap;
        }
        return left;
    }

    QRect IconAt(int left) const { return {left, NodePosY, IconSize, IconSize}; }

    /// The same object for the same icon, which a PDF file then holds only once.
    QImage ImageOf(const QIcon& icon) {
        QImage& image = FImages[icon.cacheKey()];
        if (image.isNull()) {
            image = icon.pixmap(ImagePixels).toImage().convertToFormat(QImage::Format_ARGB32);
            image = FOptions.Grayscale ? ToGray(image) : image;
        }
        return image;
    }

    TDNodeVirtualStringTree& FTree;
    const TPrintOptions& FOptions;
    TPrintedDocument& FDocument;
    const QFontMetrics FMetrics{PrintFont()};
    const int FLineHeight = FMetrics.height();
    const int FRowHeight = FLineHeight + (FOptions.RowSeparators ? FLineHeight / 4 : 0);
    const QImage FUnchecked = CheckBoxImage(false);
    const QImage FChecked = CheckBoxImage(true);
    QHash<qint64, QImage> FImages;
    /// Of every column, in the view's pixels.
    std::vector<int> FWidths;
    std::vector<int> FPrintedColumns;
    int NodePosY = 0;
    bool FFirstRow = true;
};

} // namespace

TPrintedDocument LayOutTree(TDNodeVirtualStringTree& tree, const TPrintOptions& options, const QString& title,
                            const QPageLayout& paper) {
    // A stale view catches up when it is asked for its rows.
    tree.RootRow();
    tree.AutoFitColumns();
    TPrintedDocument document{.Title = title, .Paper = paper};
    TTreeLayout(tree, options, document).Run();
    return document;
}

} // namespace vumo::editor
