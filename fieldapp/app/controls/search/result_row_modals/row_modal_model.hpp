#pragma once

#include <QPointer>

#include "fieldapp/app/controls/module_table/module_table_model.hpp"

namespace vumo::field {

/// What the modals of the search results share: their row, and their status line.
class RowModalModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each modal has a model of its own kind.")
    /// Set once, while the table's modal is open. The model belongs to that opening.
    Q_PROPERTY(vumo::field::ModuleTableModel* table READ table WRITE setTable NOTIFY tableChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(StatusKind statusKind READ statusKind NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)

public:
    enum StatusKind { Idle, Busy, Warning, InputError, Failure };
    Q_ENUM(StatusKind)

    ModuleTableModel* table() const { return table_; }
    void setTable(ModuleTableModel* table);

    QString statusText() const { return statusLine().text; }
    StatusKind statusKind() const { return statusLine().kind; }
    virtual bool isBusy() const = 0;

    /// False from the moment the modal is closed; its view, and so this model, goes a little later.
    Q_INVOKABLE bool isShown() const { return isShown_ && table_; }
    Q_INVOKABLE void close();

signals:
    void tableChanged();

protected:
    struct StatusLine {
        StatusKind kind = Idle;
        QString text;
    };

    /// Takes what the modal starts with from its row.
    virtual void open(const FoundSearchResult& module) = 0;
    virtual StatusLine statusLine() const = 0;

    SearchResultId searchResultId() const { return id_; }

private:
    QPointer<ModuleTableModel> table_;
    SearchResultId id_;
    bool isShown_ = false;
};

} // namespace vumo::field
