#include "fieldapp/app/state_management/forms/connection_form_state.hpp"

#include <algorithm>

#include "fieldapp/app/input/connection_validators.hpp"
#include "fieldapp/app/os/preferences.hpp"
#include "fieldapp/app/state_management/forms/settings_state.hpp"
#include "platform/settings/product_settings.hpp"

namespace vumo::field {
namespace {

constexpr std::string_view savedAddressesKey = "previousIpAddresses";
constexpr std::size_t maxSavedAddresses = 5;

Preferences::TextList storedIpAddresses(const Preferences& preferences) {
    const auto stored = preferences.getTextList(savedAddressesKey);
    return stored ? *stored : Preferences::TextList{platform::product_setting("DefaultCentralUnitAddress")};
}

} // namespace

ConnectionFormState::ConnectionFormState(const SettingsState& settings, Preferences& preferences)
    : preferences_(preferences), savedIpAddresses_(storedIpAddresses(preferences)) {
    connect(&settings, &Observable::changed, this, [this, &settings] {
        if (!settings.vumoNetPortEnabled()) {
            setPort(defaultPort);
        }
    });
}

bool ConnectionFormState::isValid() const {
    if (connectionMode_ == ConnectionMode::serialPort) {
        return isValidSerialPort(serialPort_) && isValidBaudrate(baudrate_);
    }
    return isValidIpAddress(ipAddress_) && isValidPort(port_);
}

void ConnectionFormState::addSavedIpAddress(std::string address) {
    std::erase(savedIpAddresses_, address);
    savedIpAddresses_.insert(savedIpAddresses_.begin(), std::move(address));
    savedIpAddresses_.resize(std::min(savedIpAddresses_.size(), maxSavedAddresses));
    notify();
    preferences_.setTextList(savedAddressesKey, savedIpAddresses_);
}

} // namespace vumo::field
