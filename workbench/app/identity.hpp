#pragma once

#include <filesystem>
#include <string_view>

namespace vumo::studio {

inline constexpr std::string_view product_name = "VUMO Studio";
inline constexpr std::string_view application_id = "com.dorvane.vumo-studio";
extern const std::string_view studio_version;

/// The workbench's own per-user folder: the pages' storage, the logs, and whatever pages choose to keep.
std::filesystem::path local_data_folder();

std::filesystem::path log_folder();

} // namespace vumo::studio
