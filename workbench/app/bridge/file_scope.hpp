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

    /// The file's real path, with every link and ".." resolved; nothing if that is out of scope. A file that the user
    /// picked in a folder that does not exist stays as it was picked, so that its read or write can say why it fails.
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& file) const;

private:
    std::filesystem::path data_folder_;
    std::set<std::filesystem::path> picked_;
    /// As picked, since they have no real path yet.
    std::set<std::filesystem::path> picked_in_missing_folders_;
};

} // namespace vumo::studio
