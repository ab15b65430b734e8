#pragma once

#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>

#include "fieldapp/app/vumo/records/columns.hpp"

namespace vumo::field {

class ColumnWidthState;

QString columnTitle(TextColumn column);
/// Empty for a column that needs none.
QString columnDescription(TextColumn column);

/// One text column, shared by its title and its cells.
class TextColumnModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The table owns its columns.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    /// That column is centred and keeps its width.
    Q_PROPERTY(bool isAddress READ isAddress CONSTANT)
    Q_PROPERTY(double width READ width NOTIFY widthChanged)

public:
    TextColumnModel(TextColumn column, ColumnWidthState& widths, QObject* parent);

    TextColumn column() const { return column_; }
    QString title() const { return columnTitle(column_); }
    QString description() const { return columnDescription(column_); }
    bool isAddress() const { return column_ == TextColumn::address; }
    double width() const;

    Q_INVOKABLE void resizeBy(double movement);

signals:
    void widthChanged();

private:
    TextColumn column_;
    ColumnWidthState& widths_;
};

} // namespace vumo::field
