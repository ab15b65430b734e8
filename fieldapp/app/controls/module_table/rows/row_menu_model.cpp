#include "fieldapp/app/controls/module_table/rows/row_menu_model.hpp"

#include <QVariantMap>
#include <utility>
#include <vector>

namespace vumo::field {
namespace {

struct Entry {
    QString label;
    ModuleCapabilities::Action action;
    QString shortcut;
};

std::vector<Entry> buildContextMenu(const ModuleCapabilities& row) {
    return {
        row.closeDff ? Entry{"Close status / advanced settings", row.closeDff}
                     : Entry{"Status / advanced settings", row.openDff},
        {"Change address", row.modifyAddress, "F2"},
        row.stopIdentifying ? Entry{"Stop identification blink", row.stopIdentifying}
                            : Entry{"Identify (blink lights)", row.identify},
        {"Function test dampers", row.runFunctionTest},
        {"Reset smoke detector", row.resetSmokeDetector},
        {"Set damper function", row.setDamperFunction},
        {"Refresh data", row.refreshData},
    };
}

std::vector<Entry> menuOf(const ModuleRowModel& row) {
    return buildContextMenu(row.isPlaced() ? row.table()->buildCapabilities(row.rowId()) : NoModuleCapabilities);
}

} // namespace

RowMenuModel::RowMenuModel() {
    connect(&row_, &ModuleRowModel::refreshed, this, &RowMenuModel::refresh);
    refresh();
}

void RowMenuModel::trigger(int entry) {
    if (const auto action = menuOf(row_).at(static_cast<std::size_t>(entry)).action) {
        action();
    }
}

void RowMenuModel::refresh() {
    QVariantList entries;
    for (const auto& [label, action, shortcut] : menuOf(row_)) {
        entries.append(QVariantMap{{"label", label}, {"shortcut", shortcut}, {"enabled", action != nullptr}});
    }
    if (entries != entries_) {
        entries_ = std::move(entries);
        emit entriesChanged();
    }
}

} // namespace vumo::field
