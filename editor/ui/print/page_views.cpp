#include "editor/ui/print/page_views.hpp"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace vumo::editor {
namespace {

constexpr int PageMargin = 10;
constexpr QMargins AroundPage(PageMargin, PageMargin, PageMargin, PageMargin);
constexpr int ThumbnailPercent = 20;
constexpr int ScrollStep = 20;
constexpr QColor Silver(192, 192, 192);

/// The pixels that the paper takes on the widget's screen.
QSize PaperAt(const TPrintedDocument& document, int percent, const QWidget& widget) {
    return document.PaperRect().size() * (widget.logicalDpiX() * percent / 100.0 / UnitsPerInch);
}

void MarkPrintableArea(QPainter& painter, const TPrintedDocument& document) {
    const QRect paper = document.PaperRect();
    const QRect area = document.PrintableRect();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Silver, 0, Qt::DotLine));
    for (const int x : {area.left(), area.right()}) {
        painter.drawLine(x, 0, x, paper.height());
    }
    for (const int y : {area.top(), area.bottom()}) {
        painter.drawLine(0, y, paper.width(), y);
    }
}

void PaintSheet(QPainter& painter, const QRect& place, const TPrintedDocument& document, int page, bool annotated) {
    painter.fillRect(place.adjusted(-1, -1, 2, 2), Qt::darkGray);
    painter.fillRect(place, Qt::white);
    painter.save();
    painter.setClipRect(place, Qt::IntersectClip);
    painter.translate(place.topLeft());
    const double scale = place.width() / static_cast<double>(document.PaperRect().width());
    painter.scale(scale, scale);
    document.Pages.at(page).Paint(painter);
    if (annotated) {
        MarkPrintableArea(painter, document);
    }
    painter.restore();
}

/// Draws a page above its number. Only the pages in view are ever drawn.
class TThumbnailDelegate : public QStyledItemDelegate {
public:
    TThumbnailDelegate(const TPrintedDocument& document, QWidget& view)
        : QStyledItemDelegate(&view), FDocument(document), FView(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return PaperAt(FDocument, ThumbnailPercent, FView).grownBy(AroundPage) + QSize(0, FView.fontMetrics().height());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem caption = option;
        caption.displayAlignment = Qt::AlignHCenter | Qt::AlignBottom;
        QStyledItemDelegate::paint(painter, caption, index);
        const QSize size = PaperAt(FDocument, ThumbnailPercent, FView);
        const QPoint corner = option.rect.topLeft() + QPoint((option.rect.width() - size.width()) / 2, PageMargin);
        PaintSheet(*painter, {corner, size}, FDocument, index.row(), false);
    }

private:
    const TPrintedDocument& FDocument;
    const QWidget& FView;
};

void SetRange(QScrollBar& bar, int page, int view) {
    bar.setRange(0, std::max(0, page - view));
    bar.setPageStep(view);
    bar.setSingleStep(ScrollStep);
}

} // namespace

TPageView::TPageView(const TPrintedDocument& document) : FDocument(document) {
    viewport()->setBackgroundRole(QPalette::Dark);
    // Were it to come and go, the page that is fitted to the width would change its size with it, and so on.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TPageView::ShowPage(int index) {
    FPage = index;
    UpdateScrollBars();
}

void TPageView::SetZoom(TZoom zoom) {
    FZoom = zoom;
    UpdateScrollBars();
}

void TPageView::SetAnnotated(bool annotated) {
    FAnnotated = annotated;
    viewport()->update();
}

QSize TPageView::PageSize() const {
    if (!FZoom.FitWidth && !FZoom.FitHeight) {
        return PaperAt(FDocument, FZoom.Percent, *this);
    }
    const QSize room = viewport()->size().shrunkBy(AroundPage);
    return FDocument.PaperRect().size().scaled(FZoom.FitWidth ? room.width() : QWIDGETSIZE_MAX,
                                               FZoom.FitHeight ? room.height() : QWIDGETSIZE_MAX, Qt::KeepAspectRatio);
}

void TPageView::UpdateScrollBars() {
    const QSize size = PageSize().grownBy(AroundPage);
    SetRange(*horizontalScrollBar(), size.width(), viewport()->width());
    SetRange(*verticalScrollBar(), size.height(), viewport()->height());
    viewport()->update();
}

void TPageView::resizeEvent(QResizeEvent*) {
    UpdateScrollBars();
}

void TPageView::paintEvent(QPaintEvent*) {
    const QSize size = PageSize();
    const QSize spare = viewport()->size() - size;
    const QPoint corner(std::max(PageMargin, spare.width() / 2) - horizontalScrollBar()->value(),
                        std::max(PageMargin, spare.height() / 2) - verticalScrollBar()->value());
    QPainter painter(viewport());
    PaintSheet(painter, {corner, size}, FDocument, FPage, FAnnotated);
}

TThumbnailView::TThumbnailView(const TPrintedDocument& document) : FDocument(document) {
    setItemDelegate(new TThumbnailDelegate(document, *this));
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Window);
}

void TThumbnailView::DocumentChanged() {
    clear();
    for (int page = 1; page <= std::ssize(FDocument.Pages); ++page) {
        addItem(QString::number(page));
    }
    setFixedWidth(sizeHintForColumn(0) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

} // namespace vumo::editor
