#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "bus/io/clock.hpp"
#include "bus/operations/module_info.hpp"
#include "bus/tasks/cache_update.hpp"
#include "bus/tasks/task.hpp"

namespace vumo::server {

/// Errors are cached exactly like values, so that a silent unit costs one time-out and not one for each reader.
template <typename Value>
struct CacheEntry {
    bus::Result<Value> result;
    bus::Instant time;
};

/// Everything that is known about one unit.
struct UnitCache {
    using Params = std::unordered_map<bus::ParamNumber, CacheEntry<bus::Word>>;

    std::optional<CacheEntry<std::string>> type_enquiry;
    std::optional<CacheEntry<bus::ModuleIdentity>> extended_enquiry;
    Params ram;
    Params eeprom;
};

/// The latest results of one connection. Entries are only ever replaced; their age is judged when they are asked for.
class ResultCache {
public:
    /// Answers a read whose result is younger than `max_age`, and says whether it did.
    bool dispatch_handler_task(bus::NetTask& task, bus::Instant now, bus::Duration max_age) const;

    void apply(const bus::CacheUpdate& update, bus::Instant now);

    bus::ModuleInfo module_info(const bus::BusUnit& unit) const;

private:
    UnitCache central_;
    std::map<bus::BusUnit, UnitCache> modules_;
};

} // namespace vumo::server
