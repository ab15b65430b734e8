#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace vumo::platform {

enum class Access {
    /// What the file had before; for a new file, what the user's umask allows.
    Ordinary,
    OwnerOnly,
};

[[nodiscard]] Result<std::string> read_file(const std::filesystem::path& file);

/// The most that is read of a file that the user chooses to open, such as a form, a cfg text or a project: far above
/// any of them, whose text a window holds whole.
inline constexpr std::size_t longest_chosen_file = 32'000'000;

/// Refuses a file of more than `longest` bytes with `std::errc::file_too_large`, having read no more than that, so
/// that a huge file or an endless device chosen by mistake cannot fill the memory. The refusal's message names the
/// file and its size.
[[nodiscard]] Result<std::string> read_file(const std::filesystem::path& file, std::size_t longest);

/// Replaces the file in one step: whatever happens, it afterwards holds either its old or its new bytes.
/// A link is followed, and a file that is marked read-only is refused.
[[nodiscard]] Result<> save_file(const std::filesystem::path& file, std::string_view bytes,
                                 Access access = Access::Ordinary);

/// Creates the folder and whichever of its parents are missing.
[[nodiscard]] Result<> create_folder(const std::filesystem::path& folder, Access access = Access::Ordinary);

/// Creates a new folder that only its owner may enter, directly in the temporary folder. The caller removes it.
[[nodiscard]] Result<std::filesystem::path> create_temp_folder(std::string_view name_prefix);

/// Removes a file, or a folder with all that it holds, at the end of a scope. A failure to do so is ignored.
class RemovedAtExit {
public:
    explicit RemovedAtExit(std::filesystem::path path) : path_(std::move(path)) {}
    RemovedAtExit(const RemovedAtExit&) = delete;
    RemovedAtExit& operator=(const RemovedAtExit&) = delete;
    ~RemovedAtExit();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Lets two folders of one file system change places in a single step.
[[nodiscard]] Result<> exchange_folders(const std::filesystem::path& first, const std::filesystem::path& second);

/// The text as a single file name: characters that could make it a path or a hidden file become `%XX`.
[[nodiscard]] std::string escape_file_name(std::string_view text);
[[nodiscard]] std::string unescape_file_name(std::string_view name);

} // namespace vumo::platform
