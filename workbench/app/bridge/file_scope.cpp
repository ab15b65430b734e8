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

/// A save dialog accepts a name in a folder that is not there. Without a ".." it cannot lead anywhere else.
bool is_in_missing_folder(const fs::path& file) {
    std::error_code error;
    return file.is_absolute() && !file.native().contains('\0') && std::ranges::find(file, "..") == file.end() &&
           !fs::exists(file.parent_path(), error) && !error;
}

} // namespace

void FileScope::allow_picked(const fs::path& file) {
    if (const auto real = real_path(file)) {
        picked_.insert(*real);
    } else if (is_in_missing_folder(file)) {
        picked_in_missing_folders_.insert(file.lexically_normal());
    }
}

std::optional<fs::path> FileScope::resolve(const fs::path& file) const {
    const auto real = real_path(file);
    const auto folder = real_path(data_folder_);
    if (real && (picked_.contains(*real) || (folder && is_below(*real, *folder)))) {
        return real;
    }
    if (is_in_missing_folder(file) && picked_in_missing_folders_.contains(file.lexically_normal())) {
        return file.lexically_normal();
    }
    return std::nullopt;
}

} // namespace vumo::studio
