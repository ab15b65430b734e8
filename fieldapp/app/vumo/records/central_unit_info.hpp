#pragma once

#include <map>
#include <optional>
#include <string>

#include "fieldapp/app/vumo/records/ids.hpp"
#include "fieldapp/app/vumo/records/vr2_config.hpp"

namespace vumo::field {

enum class CentralUnitField {
    ipAddress,
    macAddress,
    baudrate,
    comPort,
    busCurrent,
    vumoAddress,
    doubleAddressing,
    shortedToGround,
    shortedToAC,
    shortedToDC,
};

/// What is known of the central unit. Whatever could not be read is left out.
struct CentralUnitInfo {
    std::optional<VumoDeviceType> type;
    std::optional<Version> version;
    bool isNet = false;
    /// The central unit's own bus address; known over the network only.
    std::optional<ModuleIdentifier> moduleIdentifier;
    /// Network: `ipAddress`, `baudrate`, `macAddress`, `busCurrent`. Serial: `baudrate`, `comPort`.
    std::map<CentralUnitField, std::string> stringFields;
    /// The four flags of the bus status; network only.
    std::map<CentralUnitField, bool> boolFields;
    std::optional<Vr2Config> vr2Config;
    /// Set while the bus status, or the configuration, could not be read again: when the one above was read. It is
    /// kept rather than dropped, so that a short is still told, and the next configuration compared with it, until a
    /// read gives them again; the card says meanwhile that they are not known.
    std::optional<TimeStamp> keptBoolFieldsReadTime;
    std::optional<TimeStamp> keptVr2ConfigReadTime;
    /// Set while a refresh could not read the type again: when the type above was read.
    std::optional<TimeStamp> keptTypeReadTime;
    /// Network: none when it could not be read.
    std::optional<bool> dhcpActive;
    /// Network: the IP address that the unit holds, at which it listens from its next restart on. It differs from
    /// `ipAddress`, where it is reached, after a change that was not taken whole or that waits for a restart.
    std::optional<std::string> storedIpAddress;
    /// Serial: neither an adapter's echo nor a module answered when the port was opened.
    bool nothingAnswers = false;
};

} // namespace vumo::field
