#include "fieldapp/app/controls/settings/settings_model.hpp"

#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {

void SettingsModel::start() {
    advancedIsOpen_ = allGroupsEnabled();
    follow(app().settings);
    follow(app().beta);
    follow(app().addDff);
    follow(app().uploadCfg);
    followVumoState();
}

bool SettingsModel::vumoNetPortEnabled() const {
    return app().settings.vumoNetPortEnabled();
}

bool SettingsModel::autoMinimizeSearchBar() const {
    return app().settings.autoMinimizeSearchBar();
}

bool SettingsModel::allGroupsEnabled() const {
    return app().settings.allGroupsEnabled();
}

bool SettingsModel::betaAllowed() const {
    return app().beta.betaAllowed();
}

bool SettingsModel::betaEnabled() const {
    return app().beta.betaEnabled();
}

bool SettingsModel::canAddDff() const {
    return app().addDff.openReason() == OpenReason::closed;
}

bool SettingsModel::canUploadCfg() const {
    return state().connectionStatus() == VumoConnectionStatus::connected && !app().uploadCfg.isOpen();
}

bool SettingsModel::canReset() const {
    return !app().settings.isDefault();
}

QString SettingsModel::resetTooltip() const {
    return canReset() ? "Resets all settings to their default value" : "All settings are set to their default value";
}

void SettingsModel::setVumoNetPortEnabled(bool value) {
    app().settings.setVumoNetPortEnabled(value);
}

void SettingsModel::setAutoMinimizeSearchBar(bool value) {
    app().settings.setAutoMinimizeSearchBar(value);
}

void SettingsModel::setAllGroupsEnabled(bool value) {
    app().settings.setAllGroupsEnabled(value);
}

void SettingsModel::setBetaEnabled(bool value) {
    report(app().beta.setBetaEnabled(value));
}

void SettingsModel::openAddDff() {
    app().addDff.setOpenReason(OpenReason::manual);
}

void SettingsModel::openUploadCfg() {
    app().uploadCfg.open();
}

void SettingsModel::resetAll() {
    app().settings.resetToDefault();
}

} // namespace vumo::field
