#include "fieldapp/app/controls/search/search_bar/search_bar_model.hpp"

#include <QStringList>
#include <QVariantMap>
#include <array>
#include <utility>

#include "fieldapp/app/controls/input/address_picker/address_picker_model.hpp"
#include "fieldapp/app/controls/module_table/columns/text_column_model.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {
namespace {

/// So many rows no longer fit below the unfolded bar.
constexpr std::size_t resultsToMinimize = 19;

struct StatusMode {
    StatusBitMode mode;
    const char* label;
    const char* tooltip;
};

constexpr auto statusModes = std::to_array<StatusMode>({
    {StatusBitMode::disabled, "Don't show", "Turns off the function to constantly update status from the modules."},
    {StatusBitMode::automatic, "Only active",
     "Dynamically turns on and of the status flag columns (default). Only status columns with information will be "
     "shown."},
    {StatusBitMode::all, "Show all", "All status flag columns will be displayed, even the empty ones."},
});

QVariantMap optionOf(const QString& label, const QString& tooltip, bool checked) {
    return {{"label", label}, {"tooltip", tooltip}, {"checked", checked}};
}

QVariantList columnOptionsOf(const VumoState& state) {
    QVariantList options;
    for (const auto field : availableParamFields) {
        const auto column = parameterFieldToTextColumn(field);
        options.append(optionOf(columnTitle(column), columnDescription(column), state.getParameterField(field)));
    }
    return options;
}

QVariantList statusModeOptionsOf(const VumoState& state) {
    QVariantList options;
    for (const auto& [mode, label, tooltip] : statusModes) {
        options.append(optionOf(label, tooltip, mode == state.statusBitMode()));
    }
    return options;
}

} // namespace

void SearchBarModel::start() {
    followVumoState();
    follow(app().searchConfig);
    follow(app().searchBar);
    connect(&app().settings, &Observable::changed, this, &SearchBarModel::handleAutoMinimization);
    connect(&state(), &VumoState::globalChanged, this, &SearchBarModel::handleAutoMinimization);
    connect(&state(), &VumoState::globalChanged, this, &SearchBarModel::refreshOptions);
    handleAutoMinimization();
    refreshOptions();
}

void SearchBarModel::handleAutoMinimization() {
    if (!app().settings.autoMinimizeSearchBar()) {
        return;
    }
    auto& bar = app().searchBar;
    const bool isLong = state().searchResultsLength() >= resultsToMinimize;
    if (isLong && !bar.hasAutoMinimized) {
        bar.hasAutoMinimized = true;
        bar.setIsMinimized(true);
    } else if (!isLong && isSearching()) {
        bar.hasAutoMinimized = false;
    }
}

bool SearchBarModel::isBlocked() const {
    return state().isBlocked();
}

bool SearchBarModel::isMinimized() const {
    return app().searchBar.isMinimized();
}

void SearchBarModel::setIsMinimized(bool value) {
    app().searchBar.setIsMinimized(value);
}

int SearchBarModel::startGroupAddress() const {
    return toPickerNumber(app().searchConfig.startGroupAddress());
}

int SearchBarModel::startStationAddress() const {
    return toPickerNumber(app().searchConfig.startStationAddress());
}

int SearchBarModel::endGroupAddress() const {
    return toPickerNumber(app().searchConfig.endGroupAddress());
}

int SearchBarModel::endStationAddress() const {
    return toPickerNumber(app().searchConfig.endStationAddress());
}

void SearchBarModel::setStartGroupAddress(int number) {
    app().searchConfig.setStartGroupAddress(fromPickerNumber(number));
}

void SearchBarModel::setStartStationAddress(int number) {
    app().searchConfig.setStartStationAddress(fromPickerNumber(number));
}

void SearchBarModel::setEndGroupAddress(int number) {
    app().searchConfig.setEndGroupAddress(fromPickerNumber(number));
}

void SearchBarModel::setEndStationAddress(int number) {
    app().searchConfig.setEndStationAddress(fromPickerNumber(number));
}

QString SearchBarModel::rangeErrors() const {
    QStringList lines;
    for (const auto& message : app().searchConfig.addressErrorMessages()) {
        lines.append(QString::fromStdString(message));
    }
    return lines.join('\n');
}

bool SearchBarModel::canResetRange() const {
    return !isBlocked() && !app().searchConfig.hasDefaultAddress();
}

void SearchBarModel::resetRange() {
    app().searchConfig.resetAddress();
}

void SearchBarModel::refreshOptions() {
    auto columns = columnOptionsOf(state());
    auto modes = statusModeOptionsOf(state());
    if (columns != columnOptions_ || modes != statusModeOptions_) {
        columnOptions_ = std::move(columns);
        statusModeOptions_ = std::move(modes);
        emit optionsChanged();
    }
}

void SearchBarModel::setColumnShown(int option, bool shown) {
    controller().setParameterField(availableParamFields.at(static_cast<std::size_t>(option)), shown);
}

void SearchBarModel::chooseStatusMode(int option) {
    controller().setStatusBitMode(statusModes.at(static_cast<std::size_t>(option)).mode);
}

bool SearchBarModel::isSearching() const {
    return state().searchingStatus() == ProcessStatus::ongoing;
}

bool SearchBarModel::canSearch() const {
    return !isBlocked() && app().searchConfig.isValid();
}

void SearchBarModel::startSearch() {
    if (canSearch()) {
        controller().startSearch({startGroupAddress(), startStationAddress()},
                                 {endGroupAddress(), endStationAddress()});
    }
}

void SearchBarModel::stopSearch() {
    if (isSearching()) {
        controller().stopSearch();
    }
}

} // namespace vumo::field
