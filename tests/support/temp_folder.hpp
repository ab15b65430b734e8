#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/files.hpp"

namespace vumo::test {

/// A new, empty folder that is removed with all that it holds.
class TempFolder {
public:
    TempFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return folder_.path(); }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const { return path() / name; }

    /// Writes a file, with the folders that it needs, and gives its path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;

private:
    platform::RemovedAtExit folder_;
};

/// The bytes of a file that must exist.
[[nodiscard]] std::string contents_of(const std::filesystem::path& file);

} // namespace vumo::test
