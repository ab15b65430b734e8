#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fieldapp/bus_client/types/module_identifier.hpp"

namespace vumo::field {

enum class Vr2ConfigType {
    none,
    /// The central unit's own default: the modules from 00:01 upwards in one fire cell.
    simple,
    /// Written by the configuration editor.
    hazeEdit,
    /// Written by the workbench's smoke configurator.
    smokeConfig,
};

/// The smoke-control configuration of a VR2 central unit, as far as it has been read.
struct Vr2Config {
    Vr2ConfigType type = Vr2ConfigType::none;
    std::optional<std::string> projectName;
    std::optional<std::uint32_t> checksum;
    /// The parameter of the next entry of the communication list; none when the list is done.
    std::optional<int> comListPosition;
    /// The parameters of the user-logic entries still to read. The last is read next.
    std::vector<int> userLogicPositions;
    std::map<int, std::set<Address>> fireCellDamperModules;
    /// The modules that the I/O links name, by fire cell; 0 stands for all fire cells.
    std::map<int, std::set<Address>> comListModules;
    std::set<Address> userLogicModules;
    /// Reading stopped before the end, so the sets above are incomplete.
    bool failedToFinish = false;
    bool runFlag = false;
    /// The central unit is still handing its watchdog time to the modules.
    bool sendingWatchdog = false;

    std::set<Address> damperModules() const;
    /// Every module that the configuration names and that is not a damper module.
    std::set<Address> ioModules() const;
    /// Also true for a reading that stopped early.
    bool finishedReading() const { return failedToFinish || (!comListPosition && userLogicPositions.empty()); }

    /// Whether anything but `sendingWatchdog` differs.
    static bool isDifferent(const std::optional<Vr2Config>& a, const std::optional<Vr2Config>& b);

    bool operator==(const Vr2Config&) const = default;
};

} // namespace vumo::field
