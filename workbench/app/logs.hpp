#pragma once

#include <filesystem>

#include "platform/result.hpp"

namespace vumo::studio {

/// Opens the five rotating log files, each of which takes its own slice of the records.
[[nodiscard]] platform::Result<> start_logging(const std::filesystem::path& folder);

/// From now on, whatever ends the process through `std::terminate` is logged before it is reported as usual.
void log_panics();

} // namespace vumo::studio
