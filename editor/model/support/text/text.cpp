#include "editor/model/support/text/text.hpp"

#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "bus/codec/cp1252.hpp"

namespace vumo::editor {
namespace {

constexpr QLatin1String Blanks("\a\t ");
constexpr qsizetype NodeIDLength = 32;

qsizetype FindLastDelimiter(QStringView text, TParseDelimiters delimiters) {
    qsizetype position = text.size() - 1;
    while (position >= 0 && !delimiters.contains(text[position])) {
        --position;
    }
    return position;
}

bool StartsWord(char16_t previous, char16_t current) {
    constexpr char16_t lowerCaseBit = 0x20;
    const bool capitalFollows = (previous & lowerCaseBit) != 0 && (current & lowerCaseBit) == 0;
    const bool numberFollows = previous > u'9' && current >= u'0' && current <= u'9';
    return previous != u' ' && (capitalFollows || numberFollows);
}

} // namespace

qsizetype FindDelimiter(QStringView text, TParseDelimiters delimiters) {
    // Compared here, since the string's own search is a call for every character of the text.
    const auto isDelimiter = [&](QChar character) {
        return std::ranges::any_of(delimiters,
                                   [&](char delimiter) { return QChar(QLatin1Char(delimiter)) == character; });
    };
    const auto found = std::ranges::find_if(text, isDelimiter);
    return found == text.end() ? -1 : found - text.begin();
}

QString SplitAtDelimiter(QString& text, TParseDelimiters delimiters) {
    return HeadBeforeDelimiter(std::exchange(text, TailAfterDelimiter(text, delimiters)), delimiters);
}

QString HeadBeforeDelimiter(const QString& text, TParseDelimiters delimiters) {
    const qsizetype position = FindDelimiter(text, delimiters);
    return position < 0 ? text : text.first(position);
}

QString TailAfterDelimiter(const QString& text, TParseDelimiters delimiters) {
    const qsizetype position = FindDelimiter(text, delimiters);
    return position < 0 ? QString() : text.sliced(position + 1);
}

QString HeadBeforeLastDelimiter(const QString& text, TParseDelimiters delimiters) {
    return text.first(std::max<qsizetype>(FindLastDelimiter(text, delimiters), 0));
}

QString TailAfterLastDelimiter(const QString& text, TParseDelimiters delimiters) {
    return text.sliced(FindLastDelimiter(text, delimiters) + 1);
}

QString ReverseText(QString text) {
    std::ranges::reverse(text);
    return text;
}

QString LeadingUnits(const QString& text, qsizetype count) {
    if (text.size() <= count) {
        return text;
    }
    const bool splitsPair = count > 0 && text.at(count - 1).isHighSurrogate() && text.at(count).isLowSurrogate();
    return text.left(splitsPair ? count - 1 : count);
}

QString TextBefore(const QString& text, const QString& separator) {
    const qsizetype position = text.indexOf(separator);
    return position < 0 ? text : text.first(position);
}

QString TextAfter(const QString& text, const QString& separator) {
    const qsizetype position = text.indexOf(separator);
    return position < 0 ? QString() : text.sliced(position + separator.size());
}

QString SplitFirst(QString& text, const QString& separator) {
    return TextBefore(std::exchange(text, TextAfter(text, separator)), separator);
}

void TrimBlanksLeft(QString& text) {
    qsizetype count = 0;
    while (count < text.size() && Blanks.contains(text.at(count))) {
        ++count;
    }
    text.remove(0, count);
}

void TrimBlanksRight(QString& text) {
    while (!text.isEmpty() && Blanks.contains(text.back())) {
        text.chop(1);
    }
}

void TrimBlanks(QString& text) {
    TrimBlanksLeft(text);
    TrimBlanksRight(text);
}

QStringList SplitLines(const QString& text) {
    QStringList lines = QString(text).replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n');
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString JoinLines(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n";
}

QByteArray ToCodePage(const QString& text) {
    const bus::Bytes bytes = bus::encode_cp1252(text.toStdString()).bytes;
    return QByteArray::fromStdString({bytes.begin(), bytes.end()});
}

QString FromCodePage(const QByteArray& bytes) {
    return QString::fromStdString(bus::decode_cp1252(bus::as_bytes(std::string_view(bytes.begin(), bytes.end()))));
}

QString ValidFileName(QString text) {
    constexpr QLatin1String forbidden(R"("*/:<>?\|)");
    std::ranges::replace_if(text, [&](QChar character) { return forbidden.contains(character); }, QChar(u'_'));
    return text;
}

QString StripClassPrefix(const QString& className) {
    return className.startsWith(u'T') ? className.sliced(1) : className;
}

QString ReadableName(const QString& text) {
    QString caption;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool inner = i > 0 && i < text.size() - 1;
        if (inner && text[i] == u'_') {
            caption += u' ';
            continue;
        }
        if (inner && StartsWord(caption.back().unicode(), text[i].unicode())) {
            caption += u' ';
        }
        caption += text[i];
    }
    return caption;
}

QString NewNodeID() {
    std::array<quint32, NodeIDLength / 8> random{};
    QRandomGenerator::global()->generate(random.begin(), random.end());
    QString id(NodeIDLength, Qt::Uninitialized);
    for (qsizetype i = 0; i < NodeIDLength; ++i) {
        id[i] = QLatin1Char("0123456789ABCDEF"[(random[i / 8] >> (i % 8 * 4)) & 0xF]);
    }
    return id;
}

bool IsNodeID(const QString& text) {
    return text.size() == NodeIDLength && IsHexText(text);
}

bool IsHexText(const QString& text) {
    return std::ranges::all_of(
        text, [](QChar character) { return character.unicode() < 0x80 && std::isxdigit(character.unicode()) != 0; });
}

} // namespace vumo::editor
