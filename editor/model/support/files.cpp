#include "editor/model/support/files.hpp"

#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/text.hpp"
#include "platform/storage/files.hpp"

namespace vumo::editor {

QByteArray ReadFile(const QString& fileName) {
    // Most files read here are ones that the user chose, and one chosen by mistake may be far larger than any project.
    const auto file = fileName.toStdString();
    const auto bytes = platform::read_file(file, platform::longest_chosen_file);
    if (!bytes) {
        throw EModelError(QString::fromStdString(bytes.error().message));
    }
    return QByteArray::fromStdString(*bytes);
}

void SaveFile(const QString& fileName, const QByteArray& bytes) {
    const auto saved = platform::save_file(fileName.toStdString(), std::string_view(bytes.begin(), bytes.end()));
    if (!saved) {
        throw EModelError(QString::fromStdString(saved.error().message));
    }
}

QString ExtractFileName(const QString& fileName) {
    return TailAfterLastDelimiter(fileName, TParseDelimiters("/"));
}

QString ChangeFileExt(const QString& fileName, const QString& extension) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot > fileName.lastIndexOf(u'/') ? fileName.first(dot) : fileName) + extension;
}

QString GetFileVersionText(int numbers) {
    return QString(VUMO_VERSION ".0").section(u'.', 0, numbers - 1);
}

} // namespace vumo::editor
