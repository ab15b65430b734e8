#include "fieldapp/app/controls/module_table/cells/cell_models.hpp"

#include <utility>

#include "fieldapp/app/controls/communication_error_text.hpp"

namespace vumo::field {

void CellModel::setRow(ModuleRowModel* row) {
    if (row_) {
        row_->disconnect(this);
    }
    row_ = row;
    if (row) {
        connect(row, &ModuleRowModel::refreshed, this, &CellModel::refresh);
    }
    emit placeChanged();
    refresh();
}

void CellModel::refresh() {
    if (row_ && row_->isPlaced()) {
        read(*row_->table(), row_->rowId());
    }
}

BusLink CellModel::link() const {
    return row_ && row_->table() ? row_->table()->busLink() : BusLink::centralUnit;
}

QString CellModel::errorTitle() const {
    const auto kind = error();
    return kind ? shortErrorText(*kind, link()) : QString();
}

QString CellModel::errorText() const {
    const auto kind = error();
    return kind ? longErrorText(*kind, link()) : QString();
}

void TextCellModel::setColumn(TextColumnModel* column) {
    column_ = column;
    emit columnChanged();
    refresh();
}

QString TextCellModel::text() const {
    return value_ ? value_->text.value_or("(not read yet)") : errorTitle();
}

std::optional<VumoCommunicationError> TextCellModel::error() const {
    return value_ ? std::nullopt : std::optional(value_.error());
}

void TextCellModel::read(const ModuleTableModel& table, RowId row) {
    if (!column_) {
        return;
    }
    flash_.follow(table.getCellReadTime(row, column_->column()), table.clock().now());
    if (auto value = table.getCellValue(row, column_->column()); value != value_) {
        value_ = std::move(value);
        emit changed();
    }
}

void StatusBitCellModel::setColumn(StatusColumnModel* column) {
    column_ = column;
    emit columnChanged();
    refresh();
}

std::optional<VumoCommunicationError> StatusBitCellModel::error() const {
    return value_ ? std::nullopt : std::optional(value_.error());
}

void StatusBitCellModel::read(const ModuleTableModel& table, RowId row) {
    if (!column_) {
        return;
    }
    if (const auto value = table.getStatusBitValue(row, column_->bit()); value != value_) {
        value_ = value;
        emit changed();
    }
}

} // namespace vumo::field
