#pragma once

#include "fieldapp/app/vumo/records/central_unit_info.hpp"
#include "fieldapp/app/vumo/records/statuses.hpp"
#include "fieldapp/bus_client/vumo.hpp"

namespace vumo::field {

/// All but the smoke configuration. It never fails as a whole: what cannot be read is left out.
Async<CentralUnitInfo> readCentralUnitInfo(Vumo& bus);

std::map<CentralUnitField, bool> toBoolFields(const BusStatus& status);

/// The first station of the order at which the central unit answers. The server remembers it for later requests.
Async<std::optional<int>> scanForCentralVumoAddr(Vumo& bus, const std::vector<int>& scanOrder);

/// Writes the address, reads it back and restarts the unit. After a failure the octets written so far stay, but
/// the unit is not restarted and so keeps answering at its old address.
Async<std::optional<ChangeIpAddressError>> changeIpAddress(Vumo& bus, std::string ipAddress);

/// As "02:4C:D3:05:10:FF", or none when it cannot be read. It tells one unit from another at the same address.
Async<std::optional<std::string>> readCentralUnitMacAddress(Vumo& bus);

/// The address at which the unit listens after its next restart, or none when it cannot be read.
Async<std::optional<std::string>> readStoredIpAddress(Vumo& bus);

} // namespace vumo::field
