#pragma once

#include "simulator/devices/memory.hpp"
#include "simulator/setup.hpp"

namespace vumo::sim {

enum class LogSource { System, Bus, Plc };

enum class PlatformEvent : Word { Startup = 0x8000, LowPower, Watchdog, WatchdogClear };

/// The ring of events in a module's EEPROM. All its state is the header there, so the bus can read and alter it.
class EventLog {
public:
    /// The most entries that fit below the texts at the top of the EEPROM.
    static constexpr int max_capacity = 1024;

    /// Lays out the header, and the entries of the setup's history up to `now`.
    EventLog(Memory& eeprom, const LogSetup& setup, Time now);

    /// Both record nothing while logging is off.
    void record_change(Time time, LogSource source, Location location, Word old_value, Word new_value);
    void record_event(Time time, PlatformEvent event);

private:
    enum class Resource { Eeprom = 1, Ram, Platform };

    struct Entry {
        LogSource source;
        Resource resource;
        Word param;
        Word new_value;
        Word old_value;
    };

    [[nodiscard]] bool can_append() const;
    void append(Time time, const Entry& entry);
    void invent_history(int count, Time end);

    Memory& eeprom_;
};

} // namespace vumo::sim
