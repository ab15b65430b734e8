#include "fieldapp/app/controls/search/result_row_modals/row_modal_model.hpp"

#include "fieldapp/app/state_management/vumo_state.hpp"

namespace vumo::field {

void RowModalModel::setTable(ModuleTableModel* table) {
    if (table_ || !table) {
        return;
    }
    table_ = table;
    id_ = {table->rowModal()->rowId()};
    isShown_ = true;
    connect(table->rowModal(), &RowModalController::changed, this,
            [this] { isShown_ = isShown_ && table_->rowModal()->rowId() == id_.value; });
    if (const auto* module = state().getFoundSearchResult(id_)) {
        open(*module);
    }
    emit tableChanged();
    emit changed();
}

void RowModalModel::close() {
    if (isShown()) {
        table_->rowModal()->closeModal();
    }
}

} // namespace vumo::field
