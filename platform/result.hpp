#pragma once

#include <cerrno>
#include <expected>
#include <string>
#include <string_view>
#include <system_error>

namespace vumo::platform {

/// Why a call to the operating system failed.
struct Error {
    std::error_code code;
    /// A whole sentence for the user, naming what was tried: `Cannot write /a/b: Permission denied`.
    std::string message;

    [[nodiscard]] bool is_not_found() const { return code == std::errc::no_such_file_or_directory; }
};

template <class T = void>
using Result = std::expected<T, Error>;

/// The failure to `action` the `subject`, by default for the reason that `errno` holds.
[[nodiscard]] inline std::unexpected<Error> failure(std::string_view action, std::string_view subject,
                                                    std::error_code code = {errno, std::generic_category()}) {
    return std::unexpected(
        Error{code, "Cannot " + std::string(action) + " " + std::string(subject) + ": " + code.message()});
}

} // namespace vumo::platform
