#pragma once

#include <string_view>

#include "fieldapp/app/state_management/observable.hpp"

namespace vumo::field {

class Preferences;

/// The three switches of the settings screen. All are off by default and last between runs.
class SettingsState : public Observable {
public:
    explicit SettingsState(Preferences& preferences);

    /// The legacy groups 1 to 60 may be used.
    bool allGroupsEnabled() const { return allGroupsEnabled_.value; }
    /// The network port of the connection form may be changed.
    bool vumoNetPortEnabled() const { return vumoNetPortEnabled_.value; }
    /// The search bar folds itself when a search finds many modules.
    bool autoMinimizeSearchBar() const { return autoMinimizeSearchBar_.value; }
    bool isDefault() const { return !allGroupsEnabled() && !vumoNetPortEnabled() && !autoMinimizeSearchBar(); }

    void setAllGroupsEnabled(bool value) { set(allGroupsEnabled_, value); }
    void setVumoNetPortEnabled(bool value) { set(vumoNetPortEnabled_, value); }
    void setAutoMinimizeSearchBar(bool value) { set(autoMinimizeSearchBar_, value); }
    void resetToDefault();

private:
    struct Switch {
        std::string_view key;
        bool value = false;
    };

    void set(Switch& setting, bool value);

    Preferences& preferences_;
    Switch allGroupsEnabled_{"allGroupsEnabled"};
    Switch vumoNetPortEnabled_{"vumoNetPortEnabled"};
    Switch autoMinimizeSearchBar_{"minimizeSearchBar"};
};

} // namespace vumo::field
