#pragma once

#include "fieldapp/app/state_management/observable.hpp"
#include "platform/result.hpp"

namespace vumo::field {

class Updater;

/// The beta switches. They lie in the registry, where the updater reads them, and are read anew at every call.
class BetaState : public Observable {
    Q_OBJECT

public:
    explicit BetaState(Updater& updater) : updater_(updater) {}

    bool betaAllowed() const;
    bool betaEnabled() const;

    /// A change may make another release the right one, so it checks for an update, blocking, and starts it.
    /// The caller shows a failure in the error dialog.
    [[nodiscard]] platform::Result<> setBetaEnabled(bool enabled);

signals:
    /// The application must end now, so that the setup can replace it.
    void updateStarted();

private:
    Updater& updater_;
};

} // namespace vumo::field
