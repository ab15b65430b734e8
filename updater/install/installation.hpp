#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/registry.hpp"
#include "updater/version.hpp"

/// What the registry says about the installed Field Manager. The updater only ever reads it.
namespace vumo::updater {

/// Logs the reason when there is no such key.
[[nodiscard]] std::optional<platform::RegistryKey> open_app_registry_key(platform::RegistryRoot root);

/// A list of texts is joined by line feeds.
[[nodiscard]] std::expected<std::string, std::string> read_registry_string(const platform::RegistryKey& key,
                                                                           std::string_view name);

/// The complaint about a value that `read_registry_string` could not read.
[[nodiscard]] std::string unreadable_value_text(std::string_view name, std::string_view error);

/// 0.0.0 when the key holds no usable version, so that any release repairs it.
[[nodiscard]] Version read_installed_version(const platform::RegistryKey& key);

[[nodiscard]] bool read_beta_enabled();

/// Returns at once; a failure is only logged.
void start_installed_app();

} // namespace vumo::updater
