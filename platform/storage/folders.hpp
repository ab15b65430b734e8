#pragma once

#include <filesystem>

#include "platform/result.hpp"

/// Where the suite keeps things. The per-user folders are shared by all programs, each of which uses a
/// sub-folder of its own; they follow the XDG variables and are not created by asking for them.
namespace vumo::platform {

[[nodiscard]] std::filesystem::path home_folder();
[[nodiscard]] std::filesystem::path documents_folder();

[[nodiscard]] std::filesystem::path config_folder();
[[nodiscard]] std::filesystem::path data_folder();
[[nodiscard]] std::filesystem::path cache_folder();

/// Where the desktop looks for the entries of the user's own menu.
[[nodiscard]] std::filesystem::path menu_folder();

/// For sockets, locks and shared memory. It is created, and refused unless it is private to the user.
[[nodiscard]] Result<std::filesystem::path> runtime_folder();

/// The file of the running program.
[[nodiscard]] std::filesystem::path program_file();

/// The folder of the running program, which holds the suite's other programs too.
[[nodiscard]] std::filesystem::path program_folder();

/// The read-only files that are installed with the programs.
[[nodiscard]] std::filesystem::path program_data_folder();

} // namespace vumo::platform
