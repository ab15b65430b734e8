#pragma once

#include <string_view>

namespace vumo::platform {

/// The registry key on which the setup, the updater and Field Manager meet. Under the machine's root it describes
/// the installation (`Version`, `InstallDir`, `InstallPath`), under the user's it holds Field Manager's switches.
inline constexpr std::string_view field_manager_key = R"(SOFTWARE\VUMO\VUMO Field Manager)";

} // namespace vumo::platform
