#pragma once

#include <optional>

#include "bus/parameter.hpp"
#include "fieldapp/app/vumo/records/ids.hpp"
#include "fieldapp/bus_client/types/communication_error.hpp"
#include "fieldapp/bus_client/types/connection_config.hpp"
#include "fieldapp/bus_client/types/module_identifier.hpp"

namespace vumo::field {

enum class VumoConnectionStatus { notConnected, connecting, connected, disconnecting, error };

/// The status of a long-running activity.
enum class ProcessStatus { notStarted, ongoing, stopping, finished };

constexpr bool isRunning(ProcessStatus status) {
    return status == ProcessStatus::ongoing || status == ProcessStatus::stopping;
}

/// Why a bus connection failed or was lost.
enum class ConnectionError {
    connectionFailureNet,
    connectionFailureCom,
    reconnectionFailureCfg,
    reconnectionFailureDff,
    reconnectionFailureChangeIp,
    vumoServerError,
    unsupportedFernholmVasCentralUnit,
};

struct ConnectionFailure {
    ConnectionError reason;
    std::optional<VumoCommunicationError> cause;

    bool operator==(const ConnectionFailure&) const = default;
};

/// The reason that stands for not reaching the central unit of such a connection.
inline ConnectionError connectionFailureOf(const VumoConnectionConfig& connection) {
    return isNetwork(connection) ? ConnectionError::connectionFailureNet : ConnectionError::connectionFailureCom;
}

/// `commandsNotKept`: the module holds other commands beside the test than it held before, as after a wrong store.
enum class FunctionTestError { onFire, failedToStart, timeout, commandsNotKept };

/// A module that was sent a command that clears itself, and whose other commands then no longer held what they held
/// before, as after a wrong store: its damper may now be forced open or closed.
struct CommandsNotKept {
    Address module;
    /// The command word as it should be, leaving out the bits that clear themselves, and as the module holds it.
    bus::Word sent = 0;
    bus::Word held = 0;

    /// Whether a module that now holds `word` holds again what it was sent wherever it differed.
    bool isMendedIn(bus::Word word) const { return ((word ^ sent) & (sent ^ held)) == 0; }

    bool operator==(const CommandsNotKept&) const = default;
};

/// A module's command word as read back after a command, leaving out the bits that clear themselves.
struct CommandWordRead {
    Address module;
    bus::Word held = 0;

    bool operator==(const CommandWordRead&) const = default;
};

/// A smoke detector that a reset may have left reporting smoke: the module's address, and what the bus gave.
/// `invalidValue` when the module answered, but went on reporting smoke.
struct DetectorNotReset {
    Address module;
    VumoCommunicationError error;

    bool operator==(const DetectorNotReset&) const = default;
};

enum class FunctionTestStatus { isRunning, wasSuccessful, wasUnsuccessful };

/// `notRestarted`: the new address was stored, but the unit answers at its old one, as when it refused the restart.
enum class ChangeIpAddressError { write, communication, reconnection, notRestarted };

/// Where and why setting the watchdogs stopped.
struct WatchdogFailure {
    /// None for the central unit.
    std::optional<Address> address;
    /// None when the unit answered, but did not take the time.
    std::optional<VumoCommunicationError> error;

    bool operator==(const WatchdogFailure&) const = default;
};

/// The commands of one row that act on a module by the row's type.
enum class RowCommand { damperFunction, functionTest, detectorReset, identify, stopIdentifying };

/// A row's command that wrote nothing, since a module of another type than the row's answered at the row's address,
/// as where one module was put in the place of another after the search.
struct OtherTypeAnswering {
    RowCommand command{};
    SearchResultId row;
    Address address;
    VumoDeviceType found;
    /// The row's type.
    std::optional<VumoDeviceType> shown;

    bool operator==(const OtherTypeAnswering&) const = default;
};

} // namespace vumo::field
