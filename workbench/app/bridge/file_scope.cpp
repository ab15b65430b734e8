#include "workbench/app/bridge/file_scope.hpp"

#include <algorithm>

namespace vumo::studio {
namespace {

namespace fs = std::filesystem;

/// The folder must exist: a ".." behind a missing one would be dropped unread, and could leave a link in the result.
std::optional<fs::path> real_path(const fs::path& file) {
    if (!file.is_absolute() || file.native().contains('\0')) {
        return std::nullopt;
    }
    std::error_code error;
    if (auto existing = fs::canonical(file, error); !error) {
        return existing;
    }
    const auto folder = fs::canonical(file.parent_path(), error);
    if (error || fs::is_symlink(file, error)) {
        return std::nullopt;
    }
    return folder / file.filename();
}

bool is_below(const fs::path& file, const fs::path& folder) {
    const auto [in_folder, in_file] = std::ranges::mismatch(folder, file);
    return in_folder == folder.end() && in_file != file.end();
}

} // namespace

void FileScope::allow_picked(const fs::path& file) {
    if (const auto real = real_path(file)) {
        picked_.insert(*real);
    }
}

std::optional<fs::path> FileScope::resolve(const fs::path& file) const {
    const auto real = real_path(file);
    const auto folder = real_path(data_folder_);
    if (real && (picked_.contains(*real) || (folder && is_below(*real, *folder)))) {
        return real;
    }
    return std::nullopt;
}

} // namespace vumo::studio
