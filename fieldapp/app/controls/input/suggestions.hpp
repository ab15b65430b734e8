#pragma once

#include <QObject>
#include <QStringList>

#include <QtQml/qqmlregistration.h>

namespace vumo::field {

/// Whether the query's characters occur in the candidate in their order, whatever their case.
bool fuzzyMatch(const QString& query, const QString& candidate);

/// Chooses what a text field offers.
class Suggestions : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    Q_INVOKABLE static QStringList matching(const QString& text, QStringList candidates);
};

} // namespace vumo::field
