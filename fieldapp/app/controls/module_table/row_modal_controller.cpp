#include "fieldapp/app/controls/module_table/row_modal_controller.hpp"

namespace vumo::field {

void RowModalController::openModal(const QString& modal, RowId rowId) {
    if (rowId == rowId_) {
        return;
    }
    closeModal();
    emit opening(rowId);
    modal_ = modal;
    rowId_ = rowId;
    emit changed();
}

void RowModalController::closeModal() {
    if (rowId_ != noRow) {
        modal_.clear();
        rowId_ = noRow;
        emit changed();
    }
}

} // namespace vumo::field
