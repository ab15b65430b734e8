#pragma once

#include <filesystem>

#include "packaging/setup/payload.hpp"

namespace vumo::setup {

/// Where the suite is installed now, or else a folder of the user's own.
[[nodiscard]] std::filesystem::path default_install_folder();

/// Replaces the installation in the folder, records the new one in the registry and starts Field Manager.
///
/// The folder holds a whole installation at every moment, and after a failure the old one. Files that no setup
/// has put there are carried over. A folder that holds something other than an installation is refused.
[[nodiscard]] platform::Result<> install(const Payload& payload, const std::filesystem::path& folder);

} // namespace vumo::setup
