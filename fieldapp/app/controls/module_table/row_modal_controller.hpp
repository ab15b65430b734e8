#pragma once

#include <QObject>
#include <QString>

#include "fieldapp/app/controls/module_table/row_list_model.hpp"

namespace vumo::field {

/// Which modal is open beside which row. A table has at most one.
class RowModalController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// The name by which the table's owner picks the view; empty for none.
    Q_PROPERTY(QString modal READ modal NOTIFY changed)

public:
    QString modal() const { return modal_; }
    RowId rowId() const { return rowId_; }

    /// A row that shows a modal already keeps it.
    void openModal(const QString& modal, RowId rowId);
    Q_INVOKABLE void closeModal();

signals:
    /// Comes before `changed`, so that the row has the focus by the time a view shows the modal.
    void opening(vumo::field::RowId rowId);
    void changed();

private:
    QString modal_;
    RowId rowId_ = noRow;
};

} // namespace vumo::field
