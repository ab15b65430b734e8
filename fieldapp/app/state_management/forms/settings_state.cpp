#include "fieldapp/app/state_management/forms/settings_state.hpp"

#include "fieldapp/app/os/preferences.hpp"

namespace vumo::field {

SettingsState::SettingsState(Preferences& preferences) : preferences_(preferences) {
    for (auto* setting : {&allGroupsEnabled_, &vumoNetPortEnabled_, &autoMinimizeSearchBar_}) {
        setting->value = preferences.getBool(setting->key).value_or(false);
    }
}

void SettingsState::resetToDefault() {
    setAllGroupsEnabled(false);
    setVumoNetPortEnabled(false);
    setAutoMinimizeSearchBar(false);
}

void SettingsState::set(Switch& setting, bool value) {
    if (setting.value != value) {
        preferences_.setBool(setting.key, value);
        setOnChange(setting.value, value);
    }
}

} // namespace vumo::field
