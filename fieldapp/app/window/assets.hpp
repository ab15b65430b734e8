#pragma once

#include <QFile>
#include <QString>

namespace vumo::field {

/// A text file of "assets/", which is built into the program.
inline QString assetText(const QString& name) {
    QFile file(":/Vumo/Field/assets/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace vumo::field
