#pragma once

#include <QString>

// One user text can hold several languages: "english{$sve}svenska{$deu}deutch". What stands before the first tag is
// the default section. The editor shows one section and keeps the others.
namespace vumo::editor {

/// The three-letter code of the user interface's language.
QString CurrentLanguageCode();

bool HasLanguageSections(const QString& text);
/// The current language's section, or the default section when it has none.
QString FindLanguageSection(const QString& text);
/// The text with that section replaced.
QString SetLanguageSection(QString text, const QString& newSection);

} // namespace vumo::editor
