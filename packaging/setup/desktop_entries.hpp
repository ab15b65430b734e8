#pragma once

#include <filesystem>

namespace vumo::setup {

/// Puts the installation's desktop entries into the user's menu, with full paths, since the folder is in no search
/// path. A failure is ignored: the programs work without a menu.
void add_to_menu(const std::filesystem::path& installation);

} // namespace vumo::setup
