#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vumo::studio {

/// Splits a line of UTF-8 at Unicode white space. Double quotes keep a word whole, and there are no escapes, so
/// that any path can be written as it is. A quoting error is logged and gives nothing.
std::optional<std::vector<std::string>> split_cli_args(std::string_view line);

} // namespace vumo::studio
