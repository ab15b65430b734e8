#pragma once

#include <filesystem>
#include <stop_token>

#include "platform/result.hpp"

namespace vumo::field {

class Preferences;

/// Drives the updater, which alone talks to the update server.
class Updater {
public:
    /// The one beside our own program.
    static std::filesystem::path installedProgram();

    explicit Updater(Preferences& preferences, std::filesystem::path program = installedProgram());

    /// Blocks until the updater has answered. A check that cannot be run is logged, and gives false.
    bool isUpdateAvailable() const { return isUpdateAvailable(program_); }
    /// The same check, for one that must not hold on to the updater: it needs only the updater's program. A stop
    /// request ends the updater at once, and the check gives false.
    static bool isUpdateAvailable(const std::filesystem::path& program, std::stop_token stop = {});
    const std::filesystem::path& program() const { return program_; }

    /// Starts a temporary copy of the updater, since the setup will replace the installed one. After a success the
    /// application must end.
    platform::Result<> updateApp();

    /// Deletes the copies of earlier updates. After a failure all are tried again next time.
    platform::Result<> postUpdateCleanup();

private:
    Preferences& preferences_;
    std::filesystem::path program_;
};

} // namespace vumo::field
