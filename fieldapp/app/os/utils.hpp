#pragma once

#include "platform/result.hpp"

/// The application's values in the user's registry. A flag there is the text "True" or "False", and anything but
/// exactly "True" counts as false.
namespace vumo::field {

/// Forces on the two options of the bus driver that bus connections depend on.
platform::Result<> ensureCorrectDriverSettings();

bool getStartedSiceLastInstall();
platform::Result<> setStartedSinceLastInstall();

/// Set by hand for those who test beta releases. It also allows unreleased modules in the workbench's windows.
bool isBetaAllowed();
bool isBetaEnabled();
/// Gives whether the stored text had to be changed.
platform::Result<bool> storeBetaEnabled(bool enabled);

} // namespace vumo::field
