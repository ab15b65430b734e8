#pragma once

#include <QStringList>

#include "editor/model/support/text/text.hpp"

namespace vumo::editor {

/// Reads tokens from lines of text. Comments, "(* *)" and "{ }", may span lines and read as blanks.
class TParser {
public:
    /// Stands for the line break in front of every line but the first. List it among the delimiters.
    static constexpr char LineMark = '\a';

    explicit TParser(QStringList lines);

    /// The next run of characters between delimiters; empty only at the end. With `required`, runs are joined until a
    /// delimiter outside single quotes has been seen.
    QString NextToken(TParseDelimiters delimiters, bool required = false);
    /// Appends whole lines, and then the start of a line, up to the next delimiter, which stays unread.
    void NextTokenList(QStringList& output, TParseDelimiters delimiters);
    void SkipLine();

    /// The unread rest of the current line.
    QString Line() const { return LineString.sliced(FRead); }
    bool Finished() const { return AtLineEnd() && LineNo >= GetLineCount(); }
    int GetLineCount() const { return static_cast<int>(StringList.size()); }
    int GetLineNumber() const { return LineNo; }
    QString GetLine(int number) const { return StringList.value(number); }

private:
    bool AtLineEnd() const { return FRead == LineString.size(); }
    QStringView Rest() const { return QStringView(LineString).sliced(FRead); }
    void StartLine(QString line);

    QStringList StringList;
    int LineNo = 0;
    QString LineString;
    qsizetype FRead = 0;
};

} // namespace vumo::editor
