#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

/// The units that a write restarts or moves, and those that answer where it moves them to: nothing that was read of
/// them before the write says what answers there after it. A write to all modules at once, or a raw telegram, may
/// have reached every unit.
struct MovedUnits {
    std::vector<bus::BusUnit> modules;
    /// Where a unit moves to is not known from the task alone.
    bool every_module = false;
    bool central = false;
};

/// What `task` may move or change, before it goes to the bus; nothing for a task that writes one module and neither an
/// address word nor a restart. A raw telegram may write, move or restart any unit, which its bytes are not read here
/// to tell.
MovedUnits units_moved_by(const bus::NetTask& task);

/// The words of one unit, the central unit's where `unit` is none.
struct UnitWords {
    std::optional<bus::BusUnit> unit;
    bus::MemType mem_type = bus::MemType::Ram;
    bus::ParamRange range;
};

/// What a task may change of what the cache holds, before it goes to the bus.
struct CacheChanges {
    MovedUnits moved;
    std::optional<UnitWords> written;
};

CacheChanges changes_of(const bus::NetTask& task);

/// Whether `read` must wait for a task that goes to the bus before it, rather than be answered from the cache: the
/// cache would give what the unit held before a write that was asked for first, and a writer that reads a word to
/// change some of its bits would write the other bits back as they were.
bool may_change(const CacheChanges& earlier, const bus::NetTask& read);

/// The latest results of one connection. Entries are replaced, and dropped for the words of a write that failed, for
/// units that a write has moved or restarted and for every unit after a raw telegram; their age is judged when they
/// are asked for.
class ResultCache {
public:
    /// Answers a read whose result is younger than `max_age`, and says whether it did.
    bool dispatch_handler_task(bus::NetTask& task, bus::Instant now, bus::Duration max_age) const;

    void apply(const bus::CacheUpdate& update, bus::Instant now);

    /// Drops everything known of the units, also of a write that failed: it may have moved them all the same.
    void forget(const MovedUnits& moved);

    bus::ModuleInfo module_info(const bus::BusUnit& unit) const;

private:
    UnitCache central_;
    std::map<bus::BusUnit, UnitCache> modules_;
};

} // namespace vumo::server
