#pragma once

#include <filesystem>
#include <string_view>

#include "platform/result.hpp"

namespace vumo::field {

std::filesystem::path getLogDir();

/// From now on every thread's records of level Info and worse go to "latest.log" in the folder, which rotates.
platform::Result<> buildLogger(const std::filesystem::path& folder = getLogDir());

/// Logs an error that nothing else has caught, under a heading such as "VUMO loop exception:", with where it was
/// caught.
void logFatal(std::string_view heading, std::string_view error, std::string_view stackTrace);

/// The same for an error of the UI thread.
void logMainThreadException(std::string_view error);

} // namespace vumo::field
