#include "fieldapp/app/controls/screen_wrapper/set_watchdog/set_watchdog_model.hpp"

#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/input/connection_validators.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {
namespace {

constexpr int longestWatchdogTime = 63;

QString damperModules(int count) {
    return QString("%1 damper modules").arg(count);
}

QString failureText(const WatchdogFailure& failure, BusLink link) {
    const auto target = QString::fromStdString(failure.address ? toAddressStr(*failure.address, true) : "central unit");
    if (!failure.error) {
        return "Failed to write watchdog time to " + target;
    }
    if (failure.error == VumoCommunicationError::doubleAddressing) {
        return "Double addressing encountered at " + target;
    }
    if (failure.error == VumoCommunicationError::unknownCentralVumoAddr && !failure.address) {
        return "Could not write watchdog time to central unit, please move the central unit to the standard VUMO "
               "address.";
    }
    return shortErrorText(*failure.error, link) + " at " + target;
}

} // namespace

void SetWatchdogModel::start() {
    follow(app().setWatchdog);
    followVumoState();
}

bool SetWatchdogModel::isOpen() const {
    return app().setWatchdog.isOpen();
}

SetWatchdogModel::Face SetWatchdogModel::face() const {
    const auto status = state().settingWatchdogStatus();
    if (isRunning(status)) {
        return Progress;
    }
    return status == ProcessStatus::finished ? Result : Form;
}

QString SetWatchdogModel::error() const {
    return fieldLeft_ ? validateWatchdogTime() : QString();
}

bool SetWatchdogModel::canSet() const {
    return face() == Form && !state().isBlocked() && validateWatchdogTime().isEmpty();
}

double SetWatchdogModel::progress() const {
    return state().setWatchdogProgress();
}

QString SetWatchdogModel::progressText() const {
    const int count = state().watchdogsSet();
    return count == 0 ? "Scanning for damper modules" : "Watchdog set on " + damperModules(count);
}

SetWatchdogModel::Outcome SetWatchdogModel::outcome() const {
    if (state().setWatchdogError()) {
        return Failed;
    }
    return state().watchdogsSet() == 0 ? FoundNoDampers : Succeeded;
}

QString SetWatchdogModel::resultText() const {
    const int count = state().watchdogsSet();
    if (const auto& failure = state().setWatchdogError()) {
        const QString written = "\nWatchdog set on " + damperModules(count) + " before encountering the error";
        return failureText(*failure, busLinkOf(controller().connectionConfig())) + (count > 0 ? written : QString());
    }
    if (count == 0) {
        return "No damper modules found";
    }
    if (parseWholeNumber(watchdogTime_.toStdString()) == 0) {
        return "Watchdog removed from " + damperModules(count);
    }
    return "Watchdog set to " + watchdogTime_ + " seconds on " + damperModules(count);
}

void SetWatchdogModel::setWatchdogTime(const QString& text) {
    watchdogTime_ = text;
    emit changed();
}

void SetWatchdogModel::leaveField() {
    fieldLeft_ = true;
    emit changed();
}

void SetWatchdogModel::setWatchdogs() {
    if (const auto seconds = parseWholeNumber(watchdogTime_.toStdString()); seconds && canSet()) {
        controller().setAllWatchdogs(*seconds);
    }
}

void SetWatchdogModel::close() {
    app().setWatchdog.close();
}

QString SetWatchdogModel::validateWatchdogTime() const {
    const auto seconds = parseWholeNumber(watchdogTime_.toStdString());
    if (!seconds) {
        return "* Input a number";
    }
    if (*seconds < 0) {
        return "* Must be positive";
    }
    return *seconds > longestWatchdogTime ? "* Cannot be greater than 63" : QString();
}

} // namespace vumo::field
