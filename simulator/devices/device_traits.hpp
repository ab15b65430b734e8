#pragma once

#include <string_view>

#include "simulator/setup.hpp"

namespace vumo::sim {

/// What the modules of one type can do, and how they leave the factory.
struct DeviceTraits {
    std::string_view code;
    std::string_view firmware;
    std::uint8_t factory_station;
    /// Has a status word, dampers and a smoke detector.
    bool dampers = false;
    bool groups = false;
    bool identifies = false;
    /// Answers the extended enquiry with fields, and keeps an event log.
    bool modern = false;
    /// One step of the stored watchdog time; zero for a type without a watchdog.
    Duration watchdog_step{};
    /// The first firmware that answers runs of words; empty when none does.
    std::string_view runs_since = "0.0";
};

/// Null for a code that is none of the 22 types.
const DeviceTraits* find_traits(std::string_view code);

/// Throws `ScenarioError` for an unknown type.
const DeviceTraits& traits_of(const UnitSetup& setup);

/// 0, 1 or 2.
int damper_count(const ModuleSetup& setup);

/// Whether `firmware` is `wanted` or later.
bool is_at_least(std::string_view firmware, std::string_view wanted);

} // namespace vumo::sim
