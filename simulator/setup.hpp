#pragma once

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulator/faults.hpp"

/// What a simulation starts from: the setup of each unit, as the scenario reader makes it and the units are built from
/// it.
namespace vumo::sim {

/// What modules and central units have in common.
struct UnitSetup {
    std::string type;
    std::string firmware;
    VumoAddr address;
    /// Takes the place of the answer to both enquiries.
    std::optional<std::string> type_text;
    bool plugged = true;
    /// Words that differ from the factory's.
    std::map<Location, Word> memory;
};

struct LogSetup {
    bool active = false;
    int capacity = 128;
    /// So many entries were written before the simulation began. More than `capacity` make a ring that has wrapped.
    int history = 0;
};

struct ModuleSetup : UnitSetup {
    int variant = 0;
    int option = 0;
    std::string plc_version;
    std::uint64_t serial_number = 0;
    std::string module_id;
    std::string central_id;
    /// As stored: seconds or quarter seconds, by type.
    int watchdog = 0;
    bool group_bit = true;
    /// The fire cell in which the central unit's configuration has the module; 0 for none.
    int cell = 0;
    LogSetup log;
};

struct FireCell {
    int id = 0;
    std::string name;
};

using IpAddress = std::array<std::uint8_t, 4>;

struct CentralSetup : UnitSetup {
    IpAddress ip{127, 0, 0, 1};
    bool dhcp = false;
    int watchdog = 30;
    /// With fire cells the unit holds a full configuration. Without, it holds the factory's simple one, which serves
    /// the stations 1 to `simple_modules`.
    std::vector<FireCell> cells;
    std::string project;
    int simple_modules = 0;
};

/// A building as it is when the simulation starts.
struct Scenario {
    CentralSetup central;
    std::vector<ModuleSetup> modules;
    Duration function_test_time = std::chrono::seconds{12};
};

/// Its message names the field at fault.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace vumo::sim
