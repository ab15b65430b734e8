#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vumo::field {

/// The program has no arguments of its own. Qt's options, such as -platform, pass on to the application.
inline constexpr std::string_view usage = "VUMO Field Manager\n"
                                          "\n"
                                          "Usage: vumo-field-manager [OPTIONS]\n"
                                          "\n"
                                          "Options:\n"
                                          "  -h, --help  Print help\n";

/// Help is asked for before anything starts, since a start may run an update.
[[nodiscard]] bool asksForHelp(std::span<char* const> arguments);

/// What is printed for an argument that neither the program nor Qt takes, with the usage.
[[nodiscard]] std::string unexpectedArgumentText(std::string_view argument);

} // namespace vumo::field
