#pragma once

#include "updater/version.hpp"
#include "updater/window_messages.hpp"

namespace vumo::updater {

/// Shows the window until `Close`, or for ten seconds after `Error`. Returns at once when there is no display.
/// No other thread may use FLTK.
void run_updater_window(const Version& version, WindowMessages& messages);

} // namespace vumo::updater
