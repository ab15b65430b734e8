#pragma once

#include <QStringList>

namespace vumo::editor {

/// The characters that end a token.
using TParseDelimiters = QLatin1String;

/// Returns the part before the first delimiter and leaves the part after it in `text`.
QString SplitAtDelimiter(QString& text, TParseDelimiters delimiters);
/// All of the text when it holds no delimiter.
QString HeadBeforeDelimiter(const QString& text, TParseDelimiters delimiters);
/// Empty when the text holds no delimiter.
QString TailAfterDelimiter(const QString& text, TParseDelimiters delimiters);
/// Empty when the text holds no delimiter.
QString HeadBeforeLastDelimiter(const QString& text, TParseDelimiters delimiters);
/// All of the text when it holds no delimiter.
QString TailAfterLastDelimiter(const QString& text, TParseDelimiters delimiters);
/// The position of the first delimiter, or -1.
qsizetype FindDelimiter(QStringView text, TParseDelimiters delimiters);
QString ReverseText(QString text);
/// At most the first `count` code units, as a field of that many characters holds them, but never the first half of a
/// character beyond the first plane (an emoji) without its second.
QString LeadingUnits(const QString& text, qsizetype count);

/// All of the text when the separator is missing.
QString TextBefore(const QString& text, const QString& separator);
/// Empty when the separator is missing.
QString TextAfter(const QString& text, const QString& separator);
/// Returns TextBefore and leaves TextAfter in `text`.
QString SplitFirst(QString& text, const QString& separator);

/// Blanks are the space, the tab and the token parser's line mark.
void TrimBlanksLeft(QString& text);
void TrimBlanksRight(QString& text);
void TrimBlanks(QString& text);

/// Splits at CR LF, CR or LF. A final line end adds no empty line.
QStringList SplitLines(const QString& text);
/// Ends every line with CR LF.
QString JoinLines(const QStringList& lines);

/// Windows-1252, the 8-bit text of the bus driver and of plain files. A character that it lacks becomes "?".
QByteArray ToCodePage(const QString& text);
QString FromCodePage(const QByteArray& bytes);

/// Replaces the characters that some file systems refuse by "_".
QString ValidFileName(QString text);

/// "TFireCell" gives "FireCell".
QString StripClassPrefix(const QString& className);
/// Turns an identifier into a caption: "Input2Bit" gives "Input 2 Bit".
QString ReadableName(const QString& text);

/// 32 random upper-case hexadecimal digits.
QString NewNodeID();
bool IsNodeID(const QString& text);
bool IsHexText(const QString& text);

} // namespace vumo::editor
