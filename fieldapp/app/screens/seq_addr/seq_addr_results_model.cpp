#include "fieldapp/app/screens/seq_addr/seq_addr_results_model.hpp"

#include <QDateTime>
#include <stdexcept>

#include "fieldapp/app/screens/seq_addr/seq_addr_info_model.hpp"
#include "fieldapp/app/state_management/vumo_state.hpp"

namespace vumo::field {
namespace {

QString timeOfDay(TimeStamp time) {
    return QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(time)).toString("HH:mm:ss");
}

} // namespace

void SeqAddrResultsModel::start() {
    ModuleTableModel::start();
    columns()->setTextColumns({TextColumn::address, TextColumn::product, TextColumn::time});
    for (const auto id : state().seqAddrResultsOrder()) {
        addRow(id.value, rows()->rowCount());
    }

    const auto* source = &state();
    connect(source, &VumoState::seqAddrResultAdded, this, [this](SeqAddrResultId id, int at) { addRow(id.value, at); });
    connect(source, &VumoState::seqAddrResultChanged, this, [this](SeqAddrResultId id) { touchRow(id.value); });
    connect(source, &VumoState::seqAddrResultRemoved, this, &SeqAddrResultsModel::removeResult);
    connect(source, &VumoState::seqAddrResultsCleared, this, [this] { clearRows(); });
}

void SeqAddrResultsModel::removeResult(SeqAddrResultId id, int index) {
    removeRow(index);
    // A row that is merely replaced leaves no gap.
    if (const auto removed = state().lastRemovedSeqAddrResult(); removed && removed->id == id) {
        setMovedModule({id.value, removed->time});
    }
}

CellValue SeqAddrResultsModel::getCellValue(RowId row, TextColumn column) const {
    const auto* result = state().getSeqAddrResult({row});
    if (!result) {
        return ValidCellContent::notApplicable();
    }
    switch (column) {
    case TextColumn::address:
        if (result->device && result->unconfirmed) {
            // The "(i)" points to the tooltip, as on the search screen's rows.
            return ValidCellContent{.text = *ValidCellContent::address(result->address()).text + " (i)",
                                    .emphasis = CellContentEmphasis::warning,
                                    .tooltip = "This module took its address, but " +
                                               unconfirmedText(*result->unconfirmed, busLink())};
        }
        return ValidCellContent::address(result->address());
    case TextColumn::product:
        return result->device ? CellValue(ValidCellContent::product(*result->device))
                              : std::unexpected(result->device.error());
    case TextColumn::time:
        return ValidCellContent::normal(timeOfDay(result->addressedTime));
    default:
        throw std::invalid_argument("Invalid column in seq addr table");
    }
}

std::optional<TimeStamp> SeqAddrResultsModel::getCellReadTime(RowId row, TextColumn column) const {
    const auto* result = state().getSeqAddrResult({row});
    if (!result || column == TextColumn::time) {
        return std::nullopt;
    }
    return column == TextColumn::address ? result->updateTime : result->changeTime;
}

std::optional<VumoDeviceType> SeqAddrResultsModel::getDeviceType(RowId row) const {
    const auto* result = state().getSeqAddrResult({row});
    return result && result->device ? result->device->deviceType : std::nullopt;
}

std::optional<TimeStamp> SeqAddrResultsModel::getHighlightTime(RowId row) const {
    const auto* result = state().getSeqAddrResult({row});
    return result ? std::optional(result->addressedTime) : std::nullopt;
}

} // namespace vumo::field
