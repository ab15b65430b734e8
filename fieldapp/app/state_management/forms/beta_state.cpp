#include "fieldapp/app/state_management/forms/beta_state.hpp"

#include "fieldapp/app/os/update.hpp"
#include "fieldapp/app/os/utils.hpp"

namespace vumo::field {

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
    if (!updater_.isUpdateAvailable()) {
        return {};
    }
    const auto started = updater_.updateApp();
    if (started) {
        emit updateStarted();
    }
    return started;
}

} // namespace vumo::field
