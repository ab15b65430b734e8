#pragma once

#include <QFont>
#include <QObject>

#include <QtQml/qqmlregistration.h>

namespace vumo::field {

/// The application's nine font families, each an alias of one cut of an installed typeface.
class Fonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// An unknown family gives the default one, "45Light". Qt has whole pixel sizes only, so the size is rounded.
    Q_INVOKABLE static QFont get(const QString& family, double size, bool italic = false, bool underline = false);
};

} // namespace vumo::field
