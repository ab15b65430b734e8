#pragma once

#include <QByteArray>
#include <QString>

namespace vumo::editor {

/// Throws EModelError with the reason.
QByteArray ReadFile(const QString& fileName);
/// Replaces the file atomically. Throws EModelError with the reason.
void SaveFile(const QString& fileName, const QByteArray& bytes);

/// The name without its folder.
QString ExtractFileName(const QString& fileName);
/// Replaces or adds the extension, which is given with its dot.
QString ChangeFileExt(const QString& fileName, const QString& extension);

/// The program's own version with the first `numbers` of major, minor, release and build, joined by ".".
QString GetFileVersionText(int numbers = 4);

} // namespace vumo::editor
