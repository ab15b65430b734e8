#pragma once

#include <QObject>
#include <QStringList>

#include <QtQml/qqmlregistration.h>

namespace vumo::field {

/// The libraries and typefaces that the suite contains or loads.
class LicenseModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList packages READ packages CONSTANT)
    /// A place in `packages`.
    Q_PROPERTY(int current MEMBER current_ NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    static QStringList packages();
    /// The copyright notice and the licence of the current package.
    QString text() const;

signals:
    void changed();

private:
    int current_ = 0;
};

} // namespace vumo::field
