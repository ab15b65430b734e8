#pragma once

#include "workbench/app/cli/parser.hpp"
#include "workbench/app/commands/command.hpp"

namespace vumo::studio {

/// Picks the command, and finds its file from the working directory of whoever gave it.
std::expected<ResolvedCommand, CliMessage> cli_to_command(const Cli& cli, const std::filesystem::path& directory);

/// Parses and resolves. `words` begins with the program's path.
std::expected<ResolvedCommand, CliMessage> read_command(std::span<const std::string> words,
                                                        const std::filesystem::path& directory);

} // namespace vumo::studio
