#pragma once

#include <functional>

#include "updater/version.hpp"
#include "updater/window_messages.hpp"

namespace vumo::updater {

/// Whether Field Manager should offer to install what the update server has.
[[nodiscard]] bool check_for_update();

/// Shows the messages about the installation of a version until it is told to close; runs on a thread of its own.
using Window = std::function<void(const Version&, WindowMessages&)>;

/// Installs the newest version, whichever is installed now. After a failure it starts the installed Field Manager,
/// which has ended for the update's sake. Throws, without that start, when the window or the HTTPS client is broken.
void run_update(const Window& window);

} // namespace vumo::updater
