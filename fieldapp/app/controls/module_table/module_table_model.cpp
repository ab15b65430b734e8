#include "fieldapp/app/controls/module_table/module_table_model.hpp"

#include <utility>

#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {

BusLink ModuleTableModel::busLink() const {
    return busLinkOf(controller().connectionConfig());
}

void ModuleTableModel::start() {
    columns_.attach(app().columnWidths, clock());
    connect(&columns_, &TableColumns::shownChanged, this, &ModuleTableModel::allRowsChanged);
    connect(&rowModal_, &RowModalController::changed, this, &ModuleTableModel::rowMarksChanged);
    connect(&rowModal_, &RowModalController::opening, this, &ModuleTableModel::setFocusedRow);
}

void ModuleTableModel::addRow(RowId row, int index) {
    rows_.insert(row, index);
    emit rowMarksChanged();
}

void ModuleTableModel::moveRow(int from, int to) {
    lastDeparture_ = {rows_.idAt(from), from};
    rows_.move(from, to);
    emit rowMarksChanged();
}

void ModuleTableModel::removeRow(int index) {
    lastDeparture_ = {rows_.idAt(index), index};
    rows_.remove(index);
    dropMarksOfRemovedRows();
}

void ModuleTableModel::clearRows() {
    rows_.remove(0, rows_.rowCount());
    dropMarksOfRemovedRows();
}

void ModuleTableModel::dropMarksOfRemovedRows() {
    for (RowId* mark : {&focusedRow_, &menuRow_}) {
        if (rows_.indexOf(*mark) < 0) {
            *mark = noRow;
        }
    }
    if (rows_.indexOf(rowModal_.rowId()) < 0) {
        rowModal_.closeModal();
    }
    emit rowMarksChanged();
}

void ModuleTableModel::setFocusedRow(RowId row) {
    if (std::exchange(focusedRow_, row) != row) {
        emit rowMarksChanged();
    }
}

void ModuleTableModel::setMenuRow(RowId row) {
    if (std::exchange(menuRow_, row) != row) {
        emit rowMarksChanged();
    }
}

void ModuleTableModel::setMovedModule(MovedModule<RowId> moved) {
    if (std::exchange(movedModule_, moved) == moved) {
        return;
    }
    const auto departure = std::exchange(lastDeparture_, {});
    rowBelowPlaceholder_ = noRow;
    if (departure.row == moved.id) {
        const int index = rows_.indexOf(moved.id);
        const bool wentUp = index >= 0 && index < departure.index;
        rowBelowPlaceholder_ = rows_.idAt(departure.index + (wentUp ? 1 : 0));
    }
    placeholder_.follow(moved.time, clock().now());
    emit rowMarksChanged();
    touchRow(moved.id);
}

RowId ModuleTableModel::nextRowToFocus(RowId row) const {
    const int index = rows_.indexOf(row);
    const int last = rows_.rowCount() - 1;
    return last == 0 ? row : rows_.idAt(index == last ? index - 1 : index + 1);
}

bool ModuleTableModel::moveFocus(int step) {
    const int entry = step > 0 ? 0 : rows_.rowCount() - 1;
    setFocusedRow(rows_.idAt(focusedRow_ == noRow ? entry : focusedIndex() + step));
    return focusedRow_ != noRow;
}

void ModuleTableModel::modifyFocusedAddress() {
    if (focusedRow_ == noRow) {
        return;
    }
    if (const auto modifyAddress = buildCapabilities(focusedRow_).modifyAddress) {
        modifyAddress();
    }
}

} // namespace vumo::field
