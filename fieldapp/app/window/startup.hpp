#pragma once

namespace vumo::field {

class Preferences;
class Updater;

enum class StartupOutcome {
    showWindow,
    /// The updater has taken over: the program ends with code 0.
    updateStarted,
};

/// What happens before there is a window: the update check, the clean-up after an update, and the driver's settings.
/// A step that fails is logged and never keeps the window from opening.
StartupOutcome runStartupSteps(Preferences& preferences, Updater& updater);

} // namespace vumo::field
