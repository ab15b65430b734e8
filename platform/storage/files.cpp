#include "platform/storage/files.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <random>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/descriptor.hpp"

namespace fs = std::filesystem;

namespace vumo::platform {
namespace {

constexpr mode_t owner_read_write = S_IRUSR | S_IWUSR;
constexpr mode_t anyone_write = S_IWUSR | S_IWGRP | S_IWOTH;

std::optional<mode_t> permissions_of(const fs::path& file) {
    struct stat status{};
    if (::stat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status.st_mode & ACCESSPERMS;
}

/// The mark is looked at as well, since the system lets the superuser write to any file.
bool is_read_only(const fs::path& file, mode_t permissions) {
    return (permissions & anyone_write) == 0 || ::access(file.c_str(), W_OK) != 0;
}

/// Without `permissions` the umask decides. On failure `errno` says why.
bool write_new_file(const fs::path& file, std::string_view bytes, std::optional<mode_t> permissions) {
    const Descriptor descriptor(
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions.value_or(DEFFILEMODE)));
    if (descriptor && permissions) {
        // The umask may have narrowed them. A file system without permissions refuses this, which does no harm.
        ::fchmod(descriptor.get(), *permissions);
    }
    return descriptor && descriptor.write_all(bytes) && ::fsync(descriptor.get()) == 0;
}

/// Makes a rename last over a power cut, on the file systems that offer that.
void sync_folder(const fs::path& folder) {
    if (const Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); descriptor) {
        ::fsync(descriptor.get());
    }
}

std::string size_text(std::uintmax_t bytes) {
    constexpr double mega = 1e6;
    constexpr double giga = 1e9;
    return bytes >= giga ? fmt::format("{:.1f} GB", static_cast<double>(bytes) / giga)
                         : fmt::format("{:.1f} MB", static_cast<double>(bytes) / mega);
}

/// A device or a pipe has no size to tell.
std::string too_large_text(const fs::path& file, std::size_t longest) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return fmt::format("{} is too large to open: {}, where at most {} are read", file.native(),
                       error ? "more than " + size_text(longest) : size_text(size), size_text(longest));
}

} // namespace

Result<std::string> read_file(const fs::path& file) {
    return read_file(file, std::string().max_size());
}

Result<std::string> read_file(const fs::path& file, std::size_t longest) {
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor) {
        return failure("read", file.native());
    }
    const auto too_large = [&] {
        return std::unexpected(Error{make_error_code(std::errc::file_too_large), too_large_text(file, longest)});
    };
    struct stat status{};
    if (::fstat(descriptor.get(), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) > longest) {
        return too_large();
    }
    std::string bytes;
    std::array<char, 16384> buffer;
    while (const auto count = TEMP_FAILURE_RETRY(::read(descriptor.get(), buffer.data(), buffer.size()))) {
        if (count < 0) {
            return failure("read", file.native());
        }
        if (static_cast<std::size_t>(count) > longest - bytes.size()) {
            return too_large();
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return bytes;
}

Result<> save_file(const fs::path& file, std::string_view bytes, Access access) {
    std::error_code error;
    const auto target = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error) {
        return failure("write", file.native(), error);
    }
    auto permissions = permissions_of(target);
    if (permissions && is_read_only(target, *permissions)) {
        return failure("write", file.native(), make_error_code(std::errc::permission_denied));
    }
    if (access == Access::OwnerOnly) {
        permissions = owner_read_write;
    }

    const auto draft = target.parent_path() / fmt::format(".vumo-{}-{:08x}.tmp", ::getpid(), std::random_device{}());
    if (!write_new_file(draft, bytes, permissions) || ::rename(draft.c_str(), target.c_str()) != 0) {
        auto reason = failure("write", file.native());
        ::unlink(draft.c_str());
        return reason;
    }
    sync_folder(target.parent_path());
    return {};
}

Result<> create_folder(const fs::path& folder, Access access) {
    fs::path reached;
    for (const auto& name : folder) {
        reached /= name;
        if (::mkdir(reached.c_str(), access == Access::OwnerOnly ? S_IRWXU : ACCESSPERMS) != 0 && errno != EEXIST) {
            return failure("create the folder", reached.native());
        }
    }
    if (std::error_code error; !fs::is_directory(folder, error)) {
        return failure("create the folder", folder.native(), make_error_code(std::errc::not_a_directory));
    }
    return {};
}

Result<fs::path> create_temp_folder(std::string_view name_prefix) {
    std::error_code error;
    const auto parent = fs::temp_directory_path(error);
    if (error) {
        return failure("find", "the temporary folder", error);
    }
    auto pattern = (parent / fmt::format("{}XXXXXX", name_prefix)).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return failure("create a folder in", parent.native());
    }
    return pattern;
}

RemovedAtExit::~RemovedAtExit() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

Result<> exchange_folders(const fs::path& first, const fs::path& second) {
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) != 0) {
        return failure("replace", second.native());
    }
    sync_folder(second.parent_path());
    return {};
}

std::string escape_file_name(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '%' || c == '@' || byte < ' ' || (c == '.' && name.empty())) {
            name += fmt::format("%{:02X}", byte);
        } else {
            name += c;
        }
    }
    return name;
}

std::string unescape_file_name(std::string_view name) {
    std::string text;
    while (!name.empty()) {
        unsigned char byte = 0;
        const bool is_escape = name.size() >= 3 && name[0] == '%' &&
                               std::from_chars(name.data() + 1, name.data() + 3, byte, 16).ptr == name.data() + 3;
        text += is_escape ? static_cast<char>(byte) : name[0];
        name.remove_prefix(is_escape ? 3 : 1);
    }
    return text;
}

} // namespace vumo::platform
