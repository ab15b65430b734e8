#include "editor/model/tables/table_text.hpp"

#include <QStringDecoder>
#include <algorithm>

#include "editor/model/support/text/text.hpp"

namespace vumo::editor {
namespace {

constexpr QChar Quote = u'"';

QString QuoteIfNeeded(QString field, QChar separator) {
    const auto needsQuotes = [&](QChar character) {
        return character <= u' ' || character == separator || character == Quote;
    };
    return std::ranges::any_of(std::as_const(field), needsQuotes) ? Quote + field.replace(Quote, R"("")") + Quote
                                                                  : field;
}

QString Decode(const QByteArray& bytes) {
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        return QStringDecoder(*encoding).decode(bytes);
    }
    return FromCodePage(bytes);
}

/// Takes a quoted text off the front of the line. A missing closing quote is forgiven.
QString TakeQuoted(QStringView& line) {
    QString text;
    do {
        const qsizetype closing = line.indexOf(Quote, 1);
        text += closing < 0 ? line.sliced(1) : line.sliced(1, closing - 1);
        line = closing < 0 ? QStringView() : line.sliced(closing + 1);
        if (line.startsWith(Quote)) {
            text += Quote;
        }
    } while (line.startsWith(Quote));
    return text;
}

QStringList SplitRow(QStringView line, QChar separator) {
    // A leading separator stays: it stands for an empty first field, and without it every column would move.
    while (line.front().isSpace() && line.front() != separator) {
        line = line.sliced(1);
    }
    QStringList fields;
    while (true) {
        QString field = line.startsWith(Quote) ? TakeQuoted(line) : QString();
        const qsizetype end = line.indexOf(separator);
        field += end < 0 ? line : line.first(end);
        fields += field.trimmed();
        if (end < 0) {
            return fields;
        }
        line = line.sliced(end + 1);
    }
}

} // namespace

QByteArray WriteTable(const TTableRows& rows, QChar separator, bool quote) {
    QStringList lines;
    for (QStringList row : rows) {
        for (QString& field : row) {
            field = quote ? QuoteIfNeeded(field, separator) : field;
        }
        lines += row.join(separator);
    }
    return ToCodePage(JoinLines(lines));
}

TTableRows ReadTable(const QByteArray& bytes, QChar separator, bool skipFirstLine) {
    TTableRows rows;
    for (const QString& line : SplitLines(Decode(bytes)).mid(skipFirstLine ? 1 : 0)) {
        if (!QStringView(line).trimmed().isEmpty()) {
            rows.append(SplitRow(line, separator));
        }
    }
    return rows;
}

} // namespace vumo::editor
