#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace vumo::sim {

/// Runs one command on the control channel at "host:port". Gives its output, or why it failed.
std::expected<std::string, std::string> send_command(std::string_view address, std::string_view command);

} // namespace vumo::sim
