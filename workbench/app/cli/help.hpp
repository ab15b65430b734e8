#pragma once

#include <string>
#include <string_view>

#include "workbench/app/cli/grammar.hpp"

// `path` is what a user types to reach the command, such as "vumo-studio window close".
// None of the texts ends with a line feed.
namespace vumo::studio::grammar {

std::string help_text(const Command& command, std::string_view path);

/// The fault, the command's usage and a hint at the help option.
std::string error_text(std::string_view fault, const Command& command, std::string_view path);

} // namespace vumo::studio::grammar
