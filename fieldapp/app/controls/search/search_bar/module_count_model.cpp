#include "fieldapp/app/controls/search/search_bar/module_count_model.hpp"

#include <utility>

#include "fieldapp/app/controls/search/search_results/search_result_cells.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {
namespace {

QStringList countRow(const QString& title, std::size_t dampers, std::size_t ioModules, std::size_t total) {
    return {title, QString::number(dampers), QString::number(ioModules), QString::number(total)};
}

/// Only of the types whose watchdog the command "Set watchdogs" sets.
bool lacksWatchdog(const FoundSearchResult& module) {
    using enum KnownDeviceType;
    const auto type = module.device.deviceType ? module.device.deviceType->known() : std::nullopt;
    const auto watchdog = module.paramFields.find(ParameterField::watchdog);
    return (type == qx1 || type == qx2 || type == qx3) && watchdog != module.paramFields.end() &&
           watchdog->second.value_or("") == "0";
}

} // namespace

void ModuleCountModel::start() {
    count();
    connect(&state(), &Observable::changed, this, [this] {
        if (!std::exchange(isCountDue_, true)) {
            QMetaObject::invokeMethod(this, &ModuleCountModel::count, Qt::QueuedConnection);
        }
    });
}

void ModuleCountModel::count() {
    isCountDue_ = false;
    std::map<ModuleKind, std::size_t> onBus;
    bool anyLacksWatchdog = false;
    for (const auto id : state().defaultSearchResultsOrder()) {
        if (const auto* module = state().getFoundSearchResult(id)) {
            ++onBus[getModuleKind(module->device.deviceType)];
            anyLacksWatchdog = anyLacksWatchdog || lacksWatchdog(*module);
        }
    }

    QStringList cells{"Module Type", "Damper", "I/O", "Total"};
    cells += countRow("On Bus", onBus[ModuleKind::Damper], onBus[ModuleKind::IO], state().searchResultsLength());
    if (const auto* config = vr2ConfigOf(state())) {
        const auto dampers = config->damperModules().size();
        const auto ioModules = config->ioModules().size();
        cells += countRow("In Config", dampers, ioModules, dampers + ioModules);
    }

    if (cells != cells_ || anyLacksWatchdog != hasDamperWithoutWatchdog_) {
        cells_ = std::move(cells);
        hasDamperWithoutWatchdog_ = anyLacksWatchdog;
        emit changed();
    }
}

} // namespace vumo::field
