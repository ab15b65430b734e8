#pragma once

#include <QList>
#include <QStringList>

// Tables as tab- or comma-separated text, the way spreadsheets exchange them.
namespace vumo::editor {

using TTableRows = QList<QStringList>;

inline constexpr QChar TabSeparator = u'\t';
inline constexpr QChar CommaSeparator = u',';

/// In Windows-1252, with CR LF after each row. With `quote`, a field that holds a blank, a control character, the
/// separator or a quote is enclosed in quotes.
QByteArray WriteTable(const TTableRows& rows, QChar separator, bool quote);

/// A byte-order mark selects UTF-8 or UTF-16; without one the text is Windows-1252. Fields are trimmed, and empty lines
/// are passed over.
TTableRows ReadTable(const QByteArray& bytes, QChar separator, bool skipFirstLine);

} // namespace vumo::editor
