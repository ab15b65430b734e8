#pragma once

#include <string>
#include <string_view>

namespace vumo::sim {

class Simulator;

/// The last line of every reply is this, or begins with `error_prefix`.
inline constexpr std::string_view ok_line = "ok";
inline constexpr std::string_view error_prefix = "error: ";

/// Runs one line of the control channel and gives the whole reply, each line ended.
std::string run_command(Simulator& simulator, std::string_view line);

/// Every command with its arguments and what it does.
std::string command_help();

} // namespace vumo::sim
