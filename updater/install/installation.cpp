#include "updater/install/installation.hpp"

#include <fmt/format.h>

#include "platform/processes/process.hpp"
#include "platform/settings/installation.hpp"
#include "updater/logging.hpp"

namespace vumo::updater {
namespace {

using platform::LogLevel;
using platform::RegistryKey;
using platform::RegistryRoot;

constexpr int bad_value_type = 222;

std::string os_error_text(std::string_view message, int number) {
    return fmt::format("{} (os error {})", message, number);
}

/// Logs a failure at the given level.
std::optional<std::string> read_or_log(const RegistryKey& key, std::string_view name, LogLevel level) {
    auto text = read_registry_string(key, name);
    if (!text) {
        logger.write(level, unreadable_value_text(name, text.error()));
        return std::nullopt;
    }
    return *std::move(text);
}

} // namespace

std::optional<RegistryKey> open_app_registry_key(RegistryRoot root) {
    RegistryKey key(root, platform::field_manager_key);
    if (const auto names = key.value_names(); !names) {
        logger.error("Unable to open VUMO Field Manager registry, VUMO Field Manager might not be installed.\n"
                     "Error: {}",
                     os_error_text(names.error().code.message(), names.error().code.value()));
        return std::nullopt;
    }
    return key;
}

std::expected<std::string, std::string> read_registry_string(const RegistryKey& key, std::string_view name) {
    const auto value = key.read(name);
    if (!value) {
        return std::unexpected(os_error_text(value.error().code.message(), value.error().code.value()));
    }
    if (const auto* text = std::get_if<std::string>(&*value)) {
        return *text;
    }
    if (const auto* lines = std::get_if<std::vector<std::string>>(&*value)) {
        return fmt::to_string(fmt::join(*lines, "\n"));
    }
    return std::unexpected(os_error_text("The value is not a text", bad_value_type));
}

std::string unreadable_value_text(std::string_view name, std::string_view error) {
    return fmt::format("Unable to read {} from VUMO Field Manager registry.\nError: {}", name, error);
}

Version read_installed_version(const RegistryKey& key) {
    const auto version = parse_version(read_or_log(key, "Version", LogLevel::Error).value_or("0.0.0"));
    if (!version) {
        logger.error("Unable to parse VUMO Field Manager version found in registry.\nError: {}", version.error());
        return {};
    }
    return *version;
}

bool read_beta_enabled() {
    const auto key = open_app_registry_key(RegistryRoot::User);
    if (!key) {
        return false;
    }
    // Most users were never offered betas, so that the first value is missing is no error.
    const auto allowed = read_or_log(*key, "BetaAllowed", LogLevel::Info);
    if (!allowed) {
        return false;
    }
    const auto enabled = read_or_log(*key, "BetaEnabled", LogLevel::Error);
    return allowed == "True" && enabled == "True";
}

void start_installed_app() {
    const auto key = open_app_registry_key(RegistryRoot::Machine);
    const auto program = key ? read_or_log(*key, "InstallPath", LogLevel::Error) : std::nullopt;
    if (!program) {
        return;
    }
    if (const auto started = platform::Process::start({.program = *program}); !started) {
        logger.error("Unable to start VUMO Field Manager.\nError: {}", started.error().message);
    }
}

} // namespace vumo::updater
