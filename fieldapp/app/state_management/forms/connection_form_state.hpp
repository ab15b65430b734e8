#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fieldapp/app/state_management/observable.hpp"

namespace vumo::field {

class Preferences;
class SettingsState;

enum class ConnectionMode { net, serialPort };

/// What the user has entered on the connect screen.
class ConnectionFormState : public Observable {
public:
    /// The port whenever the settings do not allow another.
    static constexpr const char* defaultPort = "1024";

    ConnectionFormState(const SettingsState& settings, Preferences& preferences);

    ConnectionMode connectionMode() const { return connectionMode_; }
    const std::optional<std::string>& serialPort() const { return serialPort_; }
    const std::optional<std::string>& ipAddress() const { return ipAddress_; }
    const std::string& port() const { return port_; }
    int baudrate() const { return baudrate_; }
    /// The last five that were connected to, newest first.
    const std::vector<std::string>& savedIpAddresses() const { return savedIpAddresses_; }
    /// Whether the fields of the chosen mode allow connecting.
    bool isValid() const;

    void setConnectionMode(ConnectionMode mode) { setOnChange(connectionMode_, mode); }
    void setSerialPort(const std::optional<std::string>& name) { setOnChange(serialPort_, name); }
    void setIpAddress(const std::optional<std::string>& address) { setOnChange(ipAddress_, address); }
    void setPort(const std::string& text) { setOnChange(port_, text); }
    void setBaudrate(int rate) { setOnChange(baudrate_, rate); }
    void addSavedIpAddress(std::string address);

private:
    Preferences& preferences_;
    ConnectionMode connectionMode_ = ConnectionMode::net;
    std::optional<std::string> serialPort_;
    std::optional<std::string> ipAddress_;
    std::string port_ = defaultPort;
    int baudrate_ = 4800;
    std::vector<std::string> savedIpAddresses_;
};

} // namespace vumo::field
