#include "fieldapp/app/controls/search/search_bar/commands_model.hpp"

#include "fieldapp/app/controls/search/search_results/search_result_cells.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {

bool CommandsModel::isStartingFunctionTest() const {
    return state().isStartingGlobalFunctionTest();
}

bool CommandsModel::isResettingDetectors() const {
    return state().isResettingDetectors();
}

bool CommandsModel::canSetWatchdogs() const {
    return !state().isBlocked() && !hasVr2CentralUnit(state());
}

QString CommandsModel::setWatchdogsTooltip() const {
    return hasVr2CentralUnit(state()) ? "Watchdog timeout can be set in Smoke Configurator or the VU:KORVEN menu."
                                      : "Set watchdog timeout for all damper modules";
}

void CommandsModel::startFunctionTest() {
    controller().startGlobalFunctionTest();
}

void CommandsModel::openResetDetectors() {
    app().confirmResetDetectors.open();
}

void CommandsModel::openSetWatchdogs() {
    app().setWatchdog.open(controller());
}

} // namespace vumo::field
