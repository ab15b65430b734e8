#pragma once

#include <string>

#include "platform/result.hpp"

namespace vumo::setup {

/// A failure that is the setup's own finding rather than the operating system's.
[[nodiscard]] inline std::unexpected<platform::Error> refusal(std::string reason) {
    return std::unexpected(platform::Error{make_error_code(std::errc::operation_canceled), std::move(reason)});
}

} // namespace vumo::setup
