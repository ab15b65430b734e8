#pragma once

#include <chrono>
#include <optional>

#include "updater/download/https.hpp"
#include "updater/version.hpp"

namespace vumo::updater {

enum class UpdateChannel { Stable, Beta };

/// The newest version of the channel. Any failure is logged and gives none.
[[nodiscard]] std::optional<Version>
fetch_server_version(UpdateChannel channel, std::chrono::milliseconds time_limit = std::chrono::seconds(10));

/// The setup program of that version. Nothing about it can be trusted before its signature is checked.
[[nodiscard]] std::expected<HttpsAnswer, HttpsFailure> fetch_setup(UpdateChannel channel);

} // namespace vumo::updater
