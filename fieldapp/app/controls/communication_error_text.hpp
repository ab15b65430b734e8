#pragma once

#include <QString>
#include <optional>

#include "fieldapp/bus_client/types/communication_error.hpp"
#include "fieldapp/bus_client/types/connection_config.hpp"
#include "fieldapp/bus_client/types/module_identifier.hpp"

namespace vumo::field {

/// What connects this computer to the bus, which some errors name: a serial port has no central unit behind it.
enum class BusLink { centralUnit, serialAdapter };

/// The central unit while nothing is known, as before any connection.
BusLink busLinkOf(const std::optional<VumoConnectionConfig>& config);

/// The few words by which every screen names the error.
QString shortErrorText(VumoCommunicationError error, BusLink link = BusLink::centralUnit);
/// The words by which a search cut short names why: over a serial adapter, where no central unit reports a short, a
/// line on which nothing answers any more is told as a shorted bus.
QString busFaultText(VumoCommunicationError error, BusLink link);
/// The lasting line of a search that was cut short: why, and from which address on modules may be missing from its
/// list. `reachedEnd` where the search asked its last address before its failure was known.
QString searchCutShortText(VumoCommunicationError cause, std::optional<Address> blindFrom, bool reachedEnd,
                           BusLink link);
/// That a command was not carried out (`notDone`: "Not moved"), since a module of another type than the row showed
/// answers at its address, and that the row is read again; `lineBreak` between the sentence's parts.
QString otherTypeAnsweringText(const QString& notDone, Address address, const VumoDeviceType& found,
                               const std::optional<VumoDeviceType>& shown, const QString& lineBreak);
/// What the error means, and what to do about it.
QString longErrorText(VumoCommunicationError error, BusLink link = BusLink::centralUnit);

} // namespace vumo::field
