#include "fieldapp/app/state_management/forms/beta_state.hpp"

#include "fieldapp/app/os/update.hpp"
#include "fieldapp/app/os/utils.hpp"
#include "fieldapp/app/state_management/in_background.hpp"
#include "platform/log.hpp"

namespace vumo::field {
namespace {

constexpr platform::Logger logger{"field::update"};

} // namespace

BetaState::~BetaState() {
    stopCheck_.request_stop();
}

bool BetaState::betaAllowed() const {
    return isBetaAllowed();
}

bool BetaState::betaEnabled() const {
    return isBetaEnabled();
}

platform::Result<> BetaState::setBetaEnabled(bool enabled) {
    const auto wasChanged = storeBetaEnabled(enabled);
    if (!wasChanged) {
        return std::unexpected(wasChanged.error());
    }
    if (!*wasChanged) {
        return {};
    }
    notify();
    checkForUpdate();
    return {};
}

/// The check is given its own copy of the updater's program, since it may outlast this state, and the updater with
/// its preferences, when the application ends.
void BetaState::checkForUpdate() {
    stopCheck_.request_stop();
    stopCheck_ = {};
    setOnChange(isUpdateWaiting_, false);
    check_ = inBackground([program = updater_.program(),
                           stop = stopCheck_.get_token()] { return Updater::isUpdateAvailable(program, stop); },
                          [this](bool isAvailable) {
                              if (!isAvailable) {
                                  return;
                              }
                              if (isCommandRunning_) {
                                  logger.info("An update was found; it starts once the running command has ended");
                                  setOnChange(isUpdateWaiting_, true);
                              } else {
                                  startUpdate();
                              }
                          });
}

void BetaState::setCommandRunning(bool isRunning) {
    isCommandRunning_ = isRunning;
    if (!isRunning && isUpdateWaiting_) {
        setOnChange(isUpdateWaiting_, false);
        startUpdate();
    }
}

void BetaState::startUpdate() {
    logger.info("Starting the update");
    if (const auto started = updater_.updateApp()) {
        emit updateStarted();
    } else {
        emit updateFailed(QString::fromStdString(started.error().message));
    }
}

} // namespace vumo::field
