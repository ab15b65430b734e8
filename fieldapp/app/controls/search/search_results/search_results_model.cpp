#include "fieldapp/app/controls/search/search_results/search_results_model.hpp"

#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/controls/search/search_results/search_result_capabilities.hpp"
#include "fieldapp/app/controls/search/search_results/search_result_cells.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::seconds outcomeShownFor{10};

std::vector<TextColumn> textColumnsOf(const VumoState& state) {
    std::vector columns{TextColumn::address, TextColumn::product};
    for (const auto field : state.parameterFields()) {
        columns.push_back(parameterFieldToTextColumn(field));
    }
    if (hasVr2CentralUnit(state)) {
        columns.push_back(TextColumn::fireCell);
    }
    return columns;
}

} // namespace

void SearchResultsModel::start() {
    ModuleTableModel::start();
    for (const auto id : state().defaultSearchResultsOrder()) {
        addRow(id.value, rows()->rowCount());
    }
    updateColumns();

    const auto* source = &state();
    connect(source, &VumoState::searchResultAdded, this, [this](SearchResultId id, int at) { addRow(id.value, at); });
    connect(source, &VumoState::searchResultMoved, this,
            [this](SearchResultId, int from, int to) { moveRow(from, to); });
    connect(source, &VumoState::searchResultChanged, this, [this](SearchResultId id) { touchRow(id.value); });
    connect(source, &VumoState::searchResultsCleared, this, [this] { clearRows(); });
    connect(source, &VumoState::globalChanged, this, [this] {
        updateColumns();
        emit allRowsChanged();
        emit emptyTextChanged();
    });
}

void SearchResultsModel::updateColumns() {
    columns()->setTextColumns(textColumnsOf(state()));
    switch (state().statusBitMode()) {
    case StatusBitMode::disabled:
        columns()->setStatusBits({});
        break;
    case StatusBitMode::automatic:
        columns()->setStatusBits(state().statusBits(),
                                 [this](PrimaryStatusBit bit) { return state().getStatusBitChangeTime(bit); });
        break;
    case StatusBitMode::all:
        columns()->setStatusBits({statusBitReadOrder.begin(), statusBitReadOrder.end()});
        break;
    }
}

QString SearchResultsModel::emptyText() const {
    const auto status = state().searchingStatus();
    if (isRunning(status)) {
        return "Searching…";
    }
    if (status != ProcessStatus::finished) {
        return "Start search to find modules.";
    }
    // An empty list of a search that was cut short says nothing of the modules on the bus.
    const auto cutShort = cutShortText();
    return cutShort.isEmpty() ? "No results found." : cutShort;
}

QString SearchResultsModel::cutShortText() const {
    const auto& failure = state().lastSearchFailure();
    if (state().searchingStatus() != ProcessStatus::finished || !failure || !failure->cause) {
        return {};
    }
    return searchCutShortText(*failure->cause, state().lastSearchBlindFrom(), state().lastSearchReachedEnd(),
                              busLinkOf(controller().connectionConfig()));
}

const FoundSearchResult* SearchResultsModel::moduleOf(RowId row) const {
    return state().getFoundSearchResult({row});
}

CellValue SearchResultsModel::getCellValue(RowId row, TextColumn column) const {
    return withHeldCommands(state(), {row}, column, getTextValue(state(), {row}, column));
}

std::optional<TimeStamp> SearchResultsModel::getCellReadTime(RowId row, TextColumn column) const {
    if (const auto* doubled = std::get_if<DoubleAddressedSearchResult>(state().getSearchResult({row}))) {
        return doubled->doubleAddressedTime;
    }
    const auto* module = moduleOf(row);
    if (module && column == TextColumn::product) {
        return module->deviceUpdateTime;
    }
    const auto field = textColumnToParameterField(column);
    if (module && field && module->paramFieldUpdateTimes.contains(*field)) {
        return module->paramFieldUpdateTimes.at(*field);
    }
    return std::nullopt;
}

StatusBitValue SearchResultsModel::getStatusBitValue(RowId row, PrimaryStatusBit bit) const {
    return getStatusValue(state(), {row}, bit);
}

bool SearchResultsModel::isStatusUpdating(RowId row) const {
    const auto* module = moduleOf(row);
    return state().statusBitMode() != StatusBitMode::disabled && module &&
           isStatusBitCompatible(module->moduleIdentifier.presumedType());
}

std::optional<TimeStamp> SearchResultsModel::getStatusReadTime(RowId row) const {
    const auto* module = moduleOf(row);
    return module ? module->statusBitsUpdateTime : std::nullopt;
}

bool SearchResultsModel::isDffOpen(RowId row) const {
    return state().dffIsOpen(SearchResultId{row});
}

bool SearchResultsModel::isIdentifying(RowId row) const {
    const auto* module = moduleOf(row);
    return state().identifyingModule() == SearchResultId{row} || (module && module->isReversedIdentifying());
}

std::optional<ShownFunctionTest> SearchResultsModel::getFunctionTestStatus(RowId row) const {
    if (state().functionTestingModules().contains({row})) {
        return ShownFunctionTest{FunctionTestStatus::isRunning};
    }
    const auto* module = moduleOf(row);
    if (!module || !module->functionTestStatus || !module->functionTestChangeTime) {
        return std::nullopt;
    }
    const auto until = *module->functionTestChangeTime + outcomeShownFor;
    return clock().now() <= until ? std::optional(ShownFunctionTest{*module->functionTestStatus, until}) : std::nullopt;
}

std::optional<VumoDeviceType> SearchResultsModel::getDeviceType(RowId row) const {
    const auto* module = moduleOf(row);
    return module ? module->device.deviceType : std::nullopt;
}

ModuleCapabilities SearchResultsModel::buildCapabilities(RowId row) {
    return searchResultCapabilities({row}, state(), controller(), *rowModal());
}

} // namespace vumo::field
