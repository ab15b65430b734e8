#include "fieldapp/app/controls/screen_wrapper/reset_detectors/reset_detectors_model.hpp"

#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {

void ResetDetectorsModel::start() {
    follow(app().confirmResetDetectors);
    followVumoState();
}

bool ResetDetectorsModel::isShown() const {
    return isResetting() || app().confirmResetDetectors.isOpen();
}

bool ResetDetectorsModel::isResetting() const {
    return state().isResettingDetectors();
}

double ResetDetectorsModel::progress() const {
    return state().resetDetectorsProgress();
}

QString ResetDetectorsModel::title() const {
    return isResetting() ? "Resetting smoke detectors..." : "Reset smoke detectors";
}

bool ResetDetectorsModel::canReset() const {
    return !state().isBlocked();
}

void ResetDetectorsModel::reset() {
    // In this order the overlay stays shown throughout.
    controller().resetAllDetectors();
    close();
}

void ResetDetectorsModel::close() {
    app().confirmResetDetectors.close();
}

} // namespace vumo::field
