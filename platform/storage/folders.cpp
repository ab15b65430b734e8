#include "platform/storage/folders.hpp"

#include <cstdlib>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/files.hpp"
#include "platform/text.hpp"

namespace fs = std::filesystem;

namespace vumo::platform {
namespace {

constexpr std::string_view suite = "vumo";

/// A relative path in one of these variables counts as unset.
std::optional<fs::path> folder_in(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return value;
}

fs::path base_folder(const char* variable, std::string_view below_home) {
    const auto folder = folder_in(variable);
    return folder ? *folder : home_folder() / below_home;
}

fs::path config_base() {
    return base_folder("XDG_CONFIG_HOME", ".config");
}

bool is_private_folder(const fs::path& folder) {
    struct stat status{};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

fs::path home_folder() {
    if (auto home = folder_in("HOME")) {
        return *home;
    }
    const auto* user = ::getpwuid(::geteuid());
    return user != nullptr ? user->pw_dir : "/";
}

/// The desktop writes the folder as "$HOME", "$HOME/<below>" or an absolute path; anything else is no folder.
fs::path documents_folder() {
    constexpr std::string_view setting = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view home = "$HOME";
    const auto user_folders = read_file(config_base() / "user-dirs.dirs").value_or("");
    for (auto line : split(user_folders, '\n')) {
        if (line.starts_with(setting)) {
            line.remove_prefix(setting.size());
            line = line.substr(0, line.find('"'));
            if (line == home) {
                return home_folder();
            }
            if (line.starts_with(home) && line[home.size()] == '/') {
                return home_folder() / line.substr(home.size() + 1);
            }
            if (line.starts_with('/')) {
                return fs::path(line);
            }
        }
    }
    return home_folder() / "Documents";
}

fs::path config_folder() {
    return config_base() / suite;
}

fs::path data_folder() {
    return base_folder("XDG_DATA_HOME", ".local/share") / suite;
}

fs::path cache_folder() {
    return base_folder("XDG_CACHE_HOME", ".cache") / suite;
}

fs::path menu_folder() {
    return data_folder().parent_path() / "applications";
}

Result<fs::path> runtime_folder() {
    const auto base = folder_in("XDG_RUNTIME_DIR");
    auto folder = base ? *base / suite : fs::path("/tmp/vumo-" + std::to_string(::geteuid()));
    if (auto created = create_folder(folder, Access::OwnerOnly); !created) {
        return std::unexpected(created.error());
    }
    if (!is_private_folder(folder)) {
        return failure("use the runtime folder, which others can reach,", folder.native(),
                       make_error_code(std::errc::permission_denied));
    }
    return folder;
}

fs::path program_file() {
    return fs::read_symlink("/proc/self/exe");
}

fs::path program_folder() {
    return program_file().parent_path();
}

fs::path program_data_folder() {
    return program_folder().parent_path() / "share" / suite;
}

} // namespace vumo::platform
