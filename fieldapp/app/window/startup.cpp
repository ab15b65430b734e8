#include "fieldapp/app/window/startup.hpp"

#include "fieldapp/app/os/log.hpp"
#include "fieldapp/app/os/preferences.hpp"
#include "fieldapp/app/os/update.hpp"
#include "fieldapp/app/os/utils.hpp"

namespace vumo::field {
namespace {

constexpr std::string_view shouldCheckKey = "shouldCheckForUpdate";

bool logFailure(const platform::Result<>& step) {
    if (!step) {
        logMainThreadException(step.error().message);
    }
    return step.has_value();
}

} // namespace

StartupOutcome runStartupSteps(Preferences& preferences, Updater& updater) {
    if (preferences.getBool(shouldCheckKey).value_or(true) && updater.isUpdateAvailable()) {
        // The updater starts us again when it fails, and we must not hand over to it once more.
        preferences.setBool(shouldCheckKey, false);
        if (logFailure(updater.updateApp())) {
            return StartupOutcome::updateStarted;
        }
    }
    logFailure(updater.postUpdateCleanup());
    logFailure(ensureCorrectDriverSettings());
    preferences.setBool(shouldCheckKey, true);
    return StartupOutcome::showWindow;
}

} // namespace vumo::field
