#pragma once

#include <string>
#include <string_view>

namespace vumo::platform {

/// The registry key whose text values override the product settings of the same names.
inline constexpr std::string_view product_settings_key = R"(Software\VUMO\Product)";

/// A setting of packaging/product_settings.ini: the user's override, else the machine's, else its default.
/// An override that cannot be read is logged and passed over.
/// Throws `std::out_of_range` for a name that is not in that file.
[[nodiscard]] std::string product_setting(std::string_view name);

/// The setting as it was built into the program, whatever the registry says.
[[nodiscard]] std::string default_product_setting(std::string_view name);

} // namespace vumo::platform
