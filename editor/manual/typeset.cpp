// typeset-manual TEXT.md MANUAL.pdf

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextTable>

namespace {

// Lengths are in the pixels of a screen, which the writer is set to as well.
constexpr int Resolution = 96;
constexpr int FooterHeight = 36;
constexpr int ParagraphSpacing = 8;
constexpr int AboveHeading = 20;
constexpr int CellPadding = 4;
constexpr QMarginsF MarginsInMillimetres(22, 20, 22, 14);
constexpr QColor HeadingColor(0x1F, 0x3A, 0x5F);
constexpr QColor RuleColor(0xC8, 0xCC, 0xD0);
constexpr QColor TableHeadColor(0xE8, 0xEE, 0xF4);

void StyleParagraphs(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (cursor.currentTable()) {
            continue;
        }
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(format.headingLevel() > 0 ? AboveHeading : 0);
        format.setBottomMargin(block.textList() ? ParagraphSpacing / 2 : ParagraphSpacing);
        cursor.setBlockFormat(format);
        if (format.headingLevel() > 0) {
            QTextCharFormat colored;
            colored.setForeground(HeadingColor);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(colored);
        }
    }
}

void StyleTable(QTextTable& table) {
    QTextTableFormat format = table.format();
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setHeaderRowCount(1);
    format.setBorderCollapse(true);
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(RuleColor);
    format.setCellPadding(CellPadding);
    format.setTopMargin(ParagraphSpacing);
    format.setBottomMargin(ParagraphSpacing);
    table.setFormat(format);
    for (int column = 0; column < table.columns(); ++column) {
        QTextTableCell head = table.cellAt(0, column);
        QTextCharFormat shaded = head.format();
        shaded.setBackground(TableHeadColor);
        head.setFormat(shaded);
    }
}

/// The page, counted from 0, on which the block ends.
int PageOf(const QTextBlock& block) {
    const QTextDocument& document = *block.document();
    return static_cast<int>(document.documentLayout()->blockBoundingRect(block).bottom() /
                            document.pageSize().height());
}

QTextBlock LastOfChapter(QTextBlock block) {
    while (block.next().isValid() && block.next().blockFormat().headingLevel() == 0) {
        block = block.next();
    }
    return block;
}

/// A chapter that does not fit on the rest of a page starts on the next.
void Paginate(QTextDocument& document, QSizeF pageSize) {
    const auto layOutAnew = [&] {
        // Qt's own partial layout after a page break puts later tables on top of the text.
        document.setPageSize(pageSize);
        document.pageCount();
    };
    layOutAnew();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() > 0 && PageOf(block) != PageOf(LastOfChapter(block))) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            layOutAnew();
        }
    }
}

bool Typeset(const QString& markdown, QIODevice& file) {
    QFont font("Roboto", 10);
    font.setHintingPreference(QFont::PreferNoHinting);
    // A ligature would keep a search from finding its word.
    font.setStyleStrategy(QFont::PreferNoShaping);
    QPdfWriter writer(&file);
    writer.setResolution(Resolution);
    writer.setPageLayout(
        {QPageSize(QPageSize::A4), QPageLayout::Portrait, MarginsInMillimetres, QPageLayout::Millimeter});
    const QRect body(0, 0, writer.width(), writer.height() - FooterHeight);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setUseDesignMetrics(true);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    StyleParagraphs(document);
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            StyleTable(*table);
        }
    }
    Paginate(document, body.size());

    const QString title = document.firstBlock().text();
    writer.setTitle(title);
    QPainter painter(&writer);
    painter.setFont(font);
    painter.setPen(Qt::darkGray);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.translate(0, -page * body.height());
        document.drawContents(&painter, body.translated(0, page * body.height()));
        painter.resetTransform();
        const QRect footer(0, body.height(), body.width(), FooterHeight);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, title);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, QString::number(page + 1));
    }
    return painter.end();
}

} // namespace

int main(int argc, char** argv) {
    // A build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    QFile text(QGuiApplication::arguments().value(1));
    QSaveFile manual(QGuiApplication::arguments().value(2));
    if (!text.open(QIODevice::ReadOnly) || !manual.open(QIODevice::WriteOnly) ||
        !Typeset(QString::fromUtf8(text.readAll()), manual) || !manual.commit()) {
        qCritical() << "Cannot set" << text.fileName() << "as" << manual.fileName();
        return 1;
    }
}
