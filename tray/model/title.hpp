#pragma once

#include <string_view>

namespace vumo::tray {

inline constexpr std::string_view ApplicationTitle = "VUMO Driver";

} // namespace vumo::tray
