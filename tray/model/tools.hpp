#pragma once

#include <string>
#include <vector>

#include "driver/setup/storage.hpp"

namespace vumo::tray {

/// An entry of the tools menu, which other installations put into the registry.
struct TTool {
    std::string Name;
    /// A program, a document or a web address.
    std::string Path;
    std::string Arg;
};

[[nodiscard]] std::vector<TTool> LoadTools(const driver::TProblemHandler& onProblem);

/// Splits at blanks outside double quotes. Nothing else is special, since no shell is involved.
[[nodiscard]] std::vector<std::string> SplitArguments(std::string_view text);

/// A failure passes unnoticed.
void StartTool(const TTool& tool);

} // namespace vumo::tray
