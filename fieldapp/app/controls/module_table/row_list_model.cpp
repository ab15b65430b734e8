#include "fieldapp/app/controls/module_table/row_list_model.hpp"

namespace vumo::field {
namespace {

constexpr int rowIdRole = Qt::UserRole;

} // namespace

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    return role == rowIdRole ? QVariant(idAt(index.row())) : QVariant();
}

QHash<int, QByteArray> RowListModel::roleNames() const {
    return {{rowIdRole, "rowId"}};
}

void RowListModel::insert(RowId id, int index) {
    beginInsertRows({}, index, index);
    ids_.insert(index, id);
    endInsertRows();
}

void RowListModel::move(int from, int to) {
    // Qt counts the destination in the list as it was before the move.
    if (beginMoveRows({}, from, from, {}, to > from ? to + 1 : to)) {
        ids_.move(from, to);
        endMoveRows();
    }
}

void RowListModel::remove(int index, int count) {
    if (count > 0) {
        beginRemoveRows({}, index, index + count - 1);
        ids_.remove(index, count);
        endRemoveRows();
    }
}

void RowListModel::touch(RowId id) {
    if (const auto row = index(indexOf(id)); row.isValid()) {
        emit dataChanged(row, row);
    }
}

} // namespace vumo::field
