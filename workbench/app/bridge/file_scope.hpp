#pragma once

#include <filesystem>
#include <optional>
#include <set>

namespace vumo::studio {

/// The files that one window's page may read and write: those below a folder, and those that the user has picked.
class FileScope {
public:
    explicit FileScope(std::filesystem::path data_folder) : data_folder_(std::move(data_folder)) {}

    void allow_picked(const std::filesystem::path& file);

    /// The file's real path, with every link and ".." resolved; nothing if that is out of scope.
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& file) const;

private:
    std::filesystem::path data_folder_;
    std::set<std::filesystem::path> picked_;
};

} // namespace vumo::studio
