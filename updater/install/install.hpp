#pragma once

#include "updater/download/update_server.hpp"
#include "updater/window_messages.hpp"

namespace vumo::updater {

/// Downloads the channel's setup, checks its signature and runs it over the installed folder; true on success.
/// The window is told of each phase, and in the end gets either `Close` or `Error`.
[[nodiscard]] bool download_and_install(UpdateChannel channel, WindowMessages& window);

} // namespace vumo::updater
