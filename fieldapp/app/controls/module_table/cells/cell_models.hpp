#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/controls/module_table/rows/module_row_model.hpp"

namespace vumo::field {

/// Picks the value of one cell whenever its row is refreshed, and notifies only when that value differs.
class CellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A cell is a text cell or a status cell.")
    Q_PROPERTY(vumo::field::ModuleRowModel* row READ row WRITE setRow NOTIFY placeChanged)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    /// The name and the explanation of that communication error.
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    ModuleRowModel* row() const { return row_; }
    void setRow(ModuleRowModel* row);

    bool isError() const { return error().has_value(); }
    QString errorTitle() const;
    QString errorText() const;

signals:
    void placeChanged();
    void changed();

protected:
    virtual std::optional<VumoCommunicationError> error() const = 0;
    virtual void read(const ModuleTableModel& table, RowId row) = 0;

    void refresh();

private:
    BusLink link() const;

    QPointer<ModuleRowModel> row_;
};

class TextCellModel : public vumo::field::CellModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vumo::field::TextColumnModel* column READ column WRITE setColumn NOTIFY columnChanged)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    /// The text stands in for a value.
    Q_PROPERTY(bool isItalic READ isItalic NOTIFY changed)
    Q_PROPERTY(bool isDeemphasized READ isDeemphasized NOTIFY changed)
    Q_PROPERTY(bool isWarning READ isWarning NOTIFY changed)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY changed)
    Q_PROPERTY(vumo::field::EventFade* flash READ flash CONSTANT)

public:
    TextColumnModel* column() const { return column_; }
    void setColumn(TextColumnModel* column);

    QString text() const;
    bool isItalic() const { return !value_ || !value_->text; }
    bool isDeemphasized() const { return value_ && value_->emphasis == CellContentEmphasis::deemphasized; }
    bool isWarning() const { return value_ && value_->emphasis == CellContentEmphasis::warning; }
    QString tooltip() const { return value_ ? value_->tooltip : QString(); }
    EventFade* flash() { return &flash_; }

signals:
    void columnChanged();

private:
    std::optional<VumoCommunicationError> error() const override;
    void read(const ModuleTableModel& table, RowId row) override;

    QPointer<TextColumnModel> column_;
    CellValue value_;
    EventFade flash_{EventFade::readFlash};
};

class StatusBitCellModel : public vumo::field::CellModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vumo::field::StatusColumnModel* column READ column WRITE setColumn NOTIFY columnChanged)
    Q_PROPERTY(bool isSet READ isSet NOTIFY changed)
    Q_PROPERTY(bool isUnknown READ isUnknown NOTIFY changed)

public:
    StatusColumnModel* column() const { return column_; }
    void setColumn(StatusColumnModel* column);

    bool isSet() const { return value_ && value_->value_or(false); }
    bool isUnknown() const { return value_ && !value_->has_value(); }

signals:
    void columnChanged();

private:
    std::optional<VumoCommunicationError> error() const override;
    void read(const ModuleTableModel& table, RowId row) override;

    QPointer<StatusColumnModel> column_;
    StatusBitValue value_;
};

} // namespace vumo::field
