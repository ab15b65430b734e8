#include "fieldapp/app/controls/module_table/rows/module_row_model.hpp"

#include <algorithm>
#include <utility>

namespace vumo::field {

using namespace std::chrono_literals;

void ModuleRowModel::setTable(ModuleTableModel* table) {
    if (table_) {
        table_->disconnect(this);
        table_->rows()->disconnect(this);
    }
    table_ = table;
    if (table) {
        connect(table, &ModuleTableModel::rowMarksChanged, this, &ModuleRowModel::refreshMarks);
        connect(table, &ModuleTableModel::allRowsChanged, this, &ModuleRowModel::refresh);
        connect(table->rows(), &RowListModel::dataChanged, this, [this](const QModelIndex& index) {
            if (table_->rows()->idAt(index.row()) == rowId_) {
                refresh();
            }
        });
    }
    emit placeChanged();
    refreshMarks();
    refresh();
}

void ModuleRowModel::setRowId(RowId rowId) {
    if (std::exchange(rowId_, rowId) != rowId) {
        emit placeChanged();
        refreshMarks();
        refresh();
    }
}

QString ModuleRowModel::openDffHint() const {
    return look_.canOpenDff ? "Double click to open status / advanced settings" : "";
}

void ModuleRowModel::toggleFocus(bool tableHasFocus) {
    table_->setFocusedRow(tableHasFocus && isFocused() ? noRow : rowId_);
}

void ModuleRowModel::openDff() {
    if (const auto open = table_->buildCapabilities(rowId_).openDff) {
        open();
    }
}

void ModuleRowModel::cancelPrefix() {
    const auto capabilities = table_->buildCapabilities(rowId_);
    if (const auto& cancel = table_->isDffOpen(rowId_) ? capabilities.closeDff : capabilities.stopIdentifying) {
        cancel();
    }
}

void ModuleRowModel::refreshMarks() {
    if (!isPlaced()) {
        return;
    }
    const auto& rows = *table_->rows();
    const Marks marks{
        .isFirst = rowId_ == rows.idAt(0),
        .isLast = rowId_ == rows.idAt(rows.rowCount() - 1),
        .isFocused = rowId_ == table_->focusedRow(),
        .hasPopup = rowId_ == table_->menuRow() || rowId_ == table_->rowModal()->rowId(),
        .isBelowPlaceholder = rowId_ == table_->rowBelowPlaceholder(),
    };
    if (std::exchange(marks_, marks) != marks) {
        emit marksChanged();
    }
}

void ModuleRowModel::refresh() {
    if (!isPlaced()) {
        return;
    }
    const auto capabilities = table_->buildCapabilities(rowId_);
    const auto test = table_->getFunctionTestStatus(rowId_);
    const Look look{
        .hasErrors = readHasErrors(),
        .isStatusUpdating = table_->isStatusUpdating(rowId_),
        .canUseContextMenu = capabilities.canUseContextMenu(),
        .canOpenDff = capabilities.openDff != nullptr,
        .prefix = readPrefix(capabilities, test),
    };
    if (std::exchange(look_, look) != look) {
        emit changed();
    }
    followTimes(test);
    emit refreshed();
}

bool ModuleRowModel::readHasErrors() const {
    const auto textFailed = [this](const TextColumnModel* column) {
        return !table_->getCellValue(rowId_, column->column()).has_value();
    };
    const auto flagFailed = [this](const StatusColumnModel* column) {
        return column->isShown() && !table_->getStatusBitValue(rowId_, column->bit()).has_value();
    };
    const auto& columns = *table_->columns();
    return std::ranges::any_of(columns.text(), textFailed) || std::ranges::any_of(columns.status(), flagFailed);
}

ModuleRowModel::Prefix ModuleRowModel::readPrefix(const ModuleCapabilities& capabilities,
                                                  const std::optional<ShownFunctionTest>& test) const {
    if (table_->isDffOpen(rowId_)) {
        return capabilities.closeDff ? Prefix{"dff", "Close status / advanced settings", true}
                                     : Prefix{"dff", "Status / advanced settings is open"};
    }
    if (table_->isIdentifying(rowId_)) {
        const bool isQx3 = table_->getDeviceType(rowId_) == KnownDeviceType::qx3;
        const QString picture = isQx3 ? "IdentifyQx3" : "IdentifyQx2";
        return capabilities.stopIdentifying ? Prefix{picture, "Stop identification blink", true}
                                            : Prefix{picture, "Module running identification blink"};
    }
    if (!test) {
        return {};
    }
    switch (test->status) {
    case FunctionTestStatus::isRunning:
        return {"FunctionTest", "Function testing has been requested.\nThis may take a minute or two…"};
    case FunctionTestStatus::wasSuccessful:
        return {"FunctionTestSuccess", "Function testing succeeded"};
    case FunctionTestStatus::wasUnsuccessful:
        return {"FunctionTestFail", "Function testing failed"};
    }
    std::unreachable();
}

void ModuleRowModel::followTimes(const std::optional<ShownFunctionTest>& test) {
    auto& clock = table_->clock();
    const auto now = clock.now();

    auto highlightTime = table_->getHighlightTime(rowId_);
    if (const auto& moved = table_->movedModule(); moved && moved->id == rowId_) {
        highlightTime = std::max(highlightTime, std::optional(moved->time));
    }
    highlight_.follow(highlightTime, now);
    statusFlash_.follow(table_->getStatusReadTime(rowId_), now);

    // Nothing else may happen to the row when its outcome is due to go.
    outcomeTimer_.reset();
    if (test && test->until) {
        const auto remaining = std::chrono::floor<std::chrono::milliseconds>(*test->until - now);
        outcomeTimer_ = clock.after(remaining + 1ms, [this] { refresh(); });
    }
}

} // namespace vumo::field
