#pragma once

#include <QObject>
#include <QVariantList>

#include "fieldapp/app/controls/module_table/rows/module_row_model.hpp"

namespace vumo::field {

/// The entries of a row's menu. They follow the row's actions while the menu is open.
class RowMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vumo::field::ModuleRowModel* row READ row CONSTANT)
    /// Each has a `label`, a `shortcut` and `enabled`.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    RowMenuModel();

    ModuleRowModel* row() { return &row_; }
    QVariantList entries() const { return entries_; }

    Q_INVOKABLE void trigger(int entry);

signals:
    void entriesChanged();

private:
    void refresh();

    ModuleRowModel row_;
    QVariantList entries_;
};

} // namespace vumo::field
