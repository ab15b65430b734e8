#include "editor/model/support/text/language_sections.hpp"

namespace vumo::editor {
namespace {

constexpr QLatin1String TagStart("{$");

struct TSection {
    qsizetype Start = 0;
    qsizetype Length = 0;
};

TSection SectionFrom(const QString& text, qsizetype start) {
    const qsizetype nextTag = text.indexOf(TagStart, start);
    return {start, (nextTag < 0 ? text.size() : nextTag) - start};
}

TSection LocateSection(const QString& text) {
    const QString code = CurrentLanguageCode();
    qsizetype tag = text.indexOf(TagStart + code, 0, Qt::CaseInsensitive);
    if (tag < 0) {
        // The first two letters name the language, the third its region.
        tag = text.indexOf(TagStart + code.left(2), 0, Qt::CaseInsensitive);
    }
    if (tag < 0) {
        return SectionFrom(text, 0);
    }
    const qsizetype tagEnd = text.indexOf(u'}', tag);
    return tagEnd < 0 ? TSection{} : SectionFrom(text, tagEnd + 1);
}

} // namespace

QString CurrentLanguageCode() {
    return QStringLiteral("ENU");
}

bool HasLanguageSections(const QString& text) {
    return text.contains(TagStart);
}

QString FindLanguageSection(const QString& text) {
    const TSection section = LocateSection(text);
    return text.sliced(section.Start, section.Length);
}

QString SetLanguageSection(QString text, const QString& newSection) {
    const TSection section = LocateSection(text);
    return text.replace(section.Start, section.Length, newSection);
}

} // namespace vumo::editor
