#pragma once

#include <string_view>

#include "platform/log.hpp"

namespace vumo::updater {

inline constexpr platform::Logger logger{"app_renewer"};

/// Reads a comma-separated list of `level` and `target=level`, where a level may also be "off".
/// The longest target that a record's own begins with decides; with no directive at all, errors pass.
[[nodiscard]] platform::LogFilter parse_log_filter(std::string_view directives);

/// Logs to standard error, filtered by the environment variable VUMO_LOG.
void start_logging();

} // namespace vumo::updater
