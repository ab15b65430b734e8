#include "fieldapp/app/os/utils.hpp"

#include "platform/settings/installation.hpp"
#include "platform/settings/registry.hpp"

namespace vumo::field {
namespace {

using platform::field_manager_key;

constexpr std::string_view netSetupKey = R"(SOFTWARE\VUMO\VUMO Driver 3.5\DefaultDeviceSetup\NetSetup)";
constexpr std::string_view serialSetupKey = R"(SOFTWARE\VUMO\VUMO Driver 3.5\DefaultDeviceSetup\SerialSetup\Advanced)";
constexpr std::string_view startedName = "StartedSiceLastInstall";
constexpr std::string_view betaEnabledName = "BetaEnabled";

bool readFlag(std::string_view keyPath, std::string_view name) {
    return platform::RegistryKey(platform::RegistryRoot::User, keyPath).read_text(name) == "True";
}

/// Writes only what differs, and gives whether it did.
platform::Result<bool> setCurrentUserValue(std::string_view keyPath, std::string_view name, bool value = true) {
    const platform::RegistryKey key(platform::RegistryRoot::User, keyPath);
    const std::string text = value ? "True" : "False";
    if (key.read_text(name) == text) {
        return false;
    }
    const auto written = key.write(name, text);
    return written ? platform::Result<bool>(true) : std::unexpected(written.error());
}

platform::Result<> ensureTrue(std::string_view keyPath, std::string_view name) {
    const auto stored = setCurrentUserValue(keyPath, name);
    return stored ? platform::Result<>() : std::unexpected(stored.error());
}

} // namespace

platform::Result<> ensureCorrectDriverSettings() {
    const auto net = ensureTrue(netSetupKey, "CompatibleMode");
    return net ? ensureTrue(serialSetupKey, "AutoEchoDetect") : net;
}

bool getStartedSiceLastInstall() {
    return readFlag(field_manager_key, startedName);
}

platform::Result<> setStartedSinceLastInstall() {
    return ensureTrue(field_manager_key, startedName);
}

bool isBetaAllowed() {
    return readFlag(field_manager_key, "BetaAllowed");
}

bool isBetaEnabled() {
    return readFlag(field_manager_key, betaEnabledName);
}

platform::Result<bool> storeBetaEnabled(bool enabled) {
    return setCurrentUserValue(field_manager_key, betaEnabledName, enabled);
}

} // namespace vumo::field
