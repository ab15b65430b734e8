#include "editor/model/support/text/token_parser.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace vumo::editor {
namespace {

struct TCommentType {
    QLatin1String Opening;
    QLatin1String Closing;
};

constexpr std::array CommentTypes{TCommentType{QLatin1String("(*"), QLatin1String("*)")},
                                  TCommentType{QLatin1String("{"), QLatin1String("}")}};

/// Blanks from `start` through the comment's end, or to the line's end. Returns whether the comment ended.
bool BlankComment(QString& line, qsizetype start, const TCommentType& type) {
    const qsizetype closing = line.indexOf(type.Closing, start);
    const qsizetype end = closing < 0 ? line.size() : closing + type.Closing.size();
    std::fill(line.begin() + start, line.begin() + end, u' ');
    return closing >= 0;
}

/// Returns the type of the comment that is still open at the end of the line.
const TCommentType* BlankComments(QString& line, const TCommentType* open) {
    if (open) {
        return BlankComment(line, 0, *open) ? nullptr : open;
    }
    for (const TCommentType& type : CommentTypes) {
        for (qsizetype start = line.indexOf(type.Opening); start >= 0; start = line.indexOf(type.Opening, start)) {
            if (!BlankComment(line, start, type)) {
                return &type;
            }
        }
    }
    return nullptr;
}

bool HasDelimiterOutsideQuotes(QStringView text, TParseDelimiters delimiters) {
    bool quoted = false;
    for (const QChar character : text) {
        quoted ^= character == u'\'';
        if (!quoted && delimiters.contains(character)) {
            return true;
        }
    }
    return false;
}

} // namespace

TParser::TParser(QStringList lines) : StringList(std::move(lines)) {
    const TCommentType* open = nullptr;
    for (QString& line : StringList) {
        open = BlankComments(line, open);
    }
    StartLine(GetLine(0));
}

QString TParser::NextToken(TParseDelimiters delimiters, bool required) {
    QString token;
    bool satisfied = !required;
    while (LineNo < GetLineCount() && (token.isEmpty() || !satisfied)) {
        if (AtLineEnd()) {
            if (++LineNo == GetLineCount()) {
                break;
            }
            StartLine(QLatin1Char(LineMark) + GetLine(LineNo));
        }
        const QStringView rest = Rest();
        satisfied = satisfied || HasDelimiterOutsideQuotes(rest, delimiters);
        const qsizetype delimiter = FindDelimiter(rest, delimiters);
        token += delimiter < 0 ? rest : rest.first(delimiter);
        FRead += delimiter < 0 ? rest.size() : delimiter + 1;
    }
    return token;
}

void TParser::NextTokenList(QStringList& output, TParseDelimiters delimiters) {
    while (LineNo < GetLineCount()) {
        if (const qsizetype delimiter = FindDelimiter(Rest(), delimiters); delimiter >= 0) {
            output += Rest().first(delimiter).toString();
            FRead += delimiter;
            return;
        }
        output += Line();
        // Also past the last line, so that what was handed out is not left unread and Finished comes true.
        SkipLine();
    }
    output += QString();
}

void TParser::SkipLine() {
    StartLine(GetLine(++LineNo));
}

void TParser::StartLine(QString line) {
    LineString = std::move(line);
    FRead = 0;
}

} // namespace vumo::editor
