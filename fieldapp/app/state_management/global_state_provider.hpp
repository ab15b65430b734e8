#pragma once

#include "fieldapp/app/state_management/error_dialog_state.hpp"
#include "fieldapp/app/state_management/forms/beta_state.hpp"
#include "fieldapp/app/state_management/forms/connection_form_state.hpp"
#include "fieldapp/app/state_management/forms/search_config_state.hpp"
#include "fieldapp/app/state_management/forms/settings_state.hpp"
#include "fieldapp/app/state_management/scan_order_state.hpp"
#include "fieldapp/app/state_management/view_states.hpp"
#include "fieldapp/app/state_management/vumo_server_state.hpp"
#include "fieldapp/app/vumo/controller/vumo_controller.hpp"

namespace vumo::field {

/// Creates the application's states and its controller, and offers them to the screens. Creating it starts the
/// workbench; destroying it asks the workers to end. What it is given must outlive it.
class GlobalStateProvider {
public:
    GlobalStateProvider(Preferences& preferences, Updater& updater, Clock& uiClock, Workers& workers)
        : clock(uiClock),
          settings(preferences),
          connectionForm(settings, preferences),
          searchConfig(settings),
          beta(updater),
          state_(preferences, clock),
          scanOrder_(preferences),
          controller_({state_, settings, connectionForm, serverState_, scanOrder_, clock, workers}) {
        QObject::connect(&beta, &BetaState::updateFailed, &errorDialogs, &ErrorDialogState::reportUnhandled);
        QObject::connect(&state_, &VumoState::changed, &beta,
                         [this] { beta.setCommandRunning(state_.isRunningCommand()); });
    }

    const VumoState& state() const { return state_; }
    VumoController& controller() { return controller_; }

    Clock& clock;
    SettingsState settings;
    ConnectionFormState connectionForm;
    SearchConfigState searchConfig;
    BetaState beta;
    FeatureFlagState featureFlags;
    MainAreaNavigationState navigation;
    SearchBarState searchBar;
    ColumnWidthState columnWidths;
    AddDffState addDff;
    SetWatchdogState setWatchdog;
    ChangelogPopupState changelogPopup;
    UploadCfgState uploadCfg;
    ConfirmResetDetectorsState confirmResetDetectors;
    ErrorDialogState errorDialogs;

private:
    VumoState state_;
    VumoServerState serverState_;
    CentralUnitVumoAddrScanOrderState scanOrder_;
    VumoController controller_;
};

} // namespace vumo::field
