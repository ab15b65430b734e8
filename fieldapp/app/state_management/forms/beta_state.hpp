#pragma once

#include <memory>
#include <stop_token>

#include "fieldapp/app/state_management/observable.hpp"
#include "platform/result.hpp"

namespace vumo::field {

class Updater;

/// The beta switches. They lie in the registry, where the updater reads them, and are read anew at every call.
class BetaState : public Observable {
    Q_OBJECT

public:
    explicit BetaState(Updater& updater) : updater_(updater) {}
    /// Ends a check that still runs, so that the application need not wait for the update server to end.
    ~BetaState() override;

    bool betaAllowed() const;
    bool betaEnabled() const;

    /// A change may make another release the right one, so it checks for an update and starts it. The check may
    /// wait long for the update server, so it runs off this thread, and its answer comes later; only the answer to
    /// the latest change counts. The caller shows a failure to store the choice in the error dialog.
    [[nodiscard]] platform::Result<> setBetaEnabled(bool enabled);

    /// Starting an update ends the application, which must not happen in the middle of a bus command: an update
    /// that is found while one runs waits for its end.
    void setCommandRunning(bool isRunning);
    bool isUpdateWaiting() const { return isUpdateWaiting_; }

signals:
    /// The application must end now, so that the setup can replace it.
    void updateStarted();
    /// An update was found but could not be started.
    void updateFailed(const QString& error);

private:
    void checkForUpdate();
    void startUpdate();

    Updater& updater_;
    /// Replaced by each change, which drops the answer to the one before and ends its updater.
    std::unique_ptr<QObject> check_;
    std::stop_source stopCheck_;
    bool isCommandRunning_ = false;
    bool isUpdateWaiting_ = false;
};

} // namespace vumo::field
