#pragma once

#include <set>

#include "simulator/devices/memory.hpp"
#include "simulator/setup.hpp"

/// The smoke-control configuration in a central unit's EEPROM.
namespace vumo::sim {

/// Stores the settings and the image: a full one when the scenario has fire cells, else the factory's simple one.
void store_configuration(Memory& eeprom, const Scenario& scenario);

struct ConfiguredModules {
    std::set<VumoAddr> dampers;
    /// With the I/O modules.
    std::set<VumoAddr> all;
};

/// The modules in the communication list of whatever image is there now; a damaged list ends at the damage.
ConfiguredModules configured_modules(const Memory& eeprom);

} // namespace vumo::sim
