#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace vumo::test {

/// Runs a tool that must succeed.
void run_tool(const std::filesystem::path& program, std::vector<std::string> arguments);

/// A small release with a real setup. Its Field Manager only notes its start; see `started_versions`.
class Release {
public:
    explicit Release(std::string version);

    /// What the setup will install.
    [[nodiscard]] const TempFolder& tree() const { return tree_; }

    /// Makes the setup, unsigned, of what the tree holds now.
    [[nodiscard]] std::filesystem::path make_setup() const;

    void install_into(const std::filesystem::path& folder) const;

private:
    std::string version_;
    TempFolder tree_;
    TempFolder output_;
};

/// The versions of the Field Managers that have started so far, one to a line.
[[nodiscard]] std::string started_versions();

/// A value of the registry's description of the installation; empty when it is missing.
[[nodiscard]] std::string installed_value(std::string_view name);

} // namespace vumo::test
