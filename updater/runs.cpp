#include "updater/runs.hpp"

#include <future>

#include "updater/install/install.hpp"
#include "updater/install/installation.hpp"
#include "updater/logging.hpp"

namespace vumo::updater {
namespace {

std::future<void> spawn_window_thread(const Window& window, const Version& version, WindowMessages& messages) {
    return std::async(std::launch::async, window, version, std::ref(messages));
}

bool install_with_window(const Window& window, const Version& version, UpdateChannel channel) {
    WindowMessages messages;
    auto window_thread = spawn_window_thread(window, version, messages);
    try {
        const bool installed = download_and_install(channel, messages);
        window_thread.get();
        return installed;
    } catch (...) {
        // Leaving waits for the thread.
        messages.send_window_message({WindowMessage::Kind::Close});
        throw;
    }
}

} // namespace

bool check_for_update() {
    const auto key = open_app_registry_key(platform::RegistryRoot::Machine);
    if (!key) {
        return false;
    }
    const auto installed = read_installed_version(*key);
    const auto stable = fetch_server_version(UpdateChannel::Stable);
    if (!stable) {
        return false;
    }
    logger.info("Installed version: {}", to_string(installed));
    logger.info("Avail stable version: {}", to_string(*stable));

    if (*stable > installed && !stable->is_pre_release()) {
        return true;
    }
    if (read_beta_enabled()) {
        const auto beta = fetch_server_version(UpdateChannel::Beta);
        return beta && *beta > installed;
    }
    // Whoever has left the beta programme returns to the stable release, even though that is older.
    return installed.is_pre_release() && !stable->is_pre_release();
}

void run_update(const Window& window) {
    const bool beta_enabled = read_beta_enabled();
    const auto stable = fetch_server_version(UpdateChannel::Stable);
    if (!stable) {
        start_installed_app();
        return;
    }
    const auto beta = beta_enabled ? fetch_server_version(UpdateChannel::Beta) : std::nullopt;

    const bool installed = beta && *beta > *stable ? install_with_window(window, *beta, UpdateChannel::Beta)
                                                   : install_with_window(window, *stable, UpdateChannel::Stable);
    if (installed) {
        logger.info("Update successful");
    } else {
        start_installed_app();
    }
}

} // namespace vumo::updater
