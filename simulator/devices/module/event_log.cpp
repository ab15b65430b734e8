#include "simulator/devices/module/event_log.hpp"

#include <array>

#include "simulator/devices/calendar.hpp"

namespace vumo::sim {
namespace {

namespace header {
constexpr Param version = 0x1000;
constexpr Param start = 0x1001;
constexpr Param size = 0x1002;
constexpr Param sequence = 0x1003;
constexpr Param next = 0x1004;
constexpr Param oldest = 0x1005;
constexpr Param latest = 0x1006;
constexpr Param reset_date = 0x1007;
constexpr Param reset_time = 0x1008;
constexpr Param wraps = 0x1009;
constexpr Field enabled{0x100A, 0};
constexpr Param end = 0x1010;
} // namespace header

constexpr int entry_words = 8;
constexpr Word designator = 0x5500;
constexpr std::chrono::minutes history_step{7};

Word date_word(Time time) {
    const auto calendar = calendar_time(time);
    return static_cast<Word>((calendar.year - 2000) << 9 | calendar.month << 5 | calendar.day);
}

Word time_word(Time time) {
    const auto calendar = calendar_time(time);
    return static_cast<Word>(calendar.hour << 11 | calendar.minute << 5 | calendar.second / 2);
}

} // namespace

EventLog::EventLog(Memory& eeprom, const LogSetup& setup, Time now) : eeprom_(eeprom) {
    const Time reset = now - history_step * (setup.history + 1);
    eeprom_[header::version] = 1;
    eeprom_[header::start] = header::end;
    eeprom_[header::size] = static_cast<Word>(setup.capacity * entry_words);
    eeprom_[header::next] = header::end;
    eeprom_[header::reset_date] = date_word(reset);
    eeprom_[header::reset_time] = time_word(reset);
    eeprom_.set(header::enabled, 1);
    invent_history(setup.history, now);
    eeprom_.set(header::enabled, setup.active);
}

/// A start, a watchdog time, a function test and an outage, over and over.
void EventLog::invent_history(int count, Time end) {
    const auto event = [](PlatformEvent which) {
        const auto code = static_cast<Word>(which);
        return Entry{LogSource::System, Resource::Platform, code, code, code};
    };
    const std::array story{
        event(PlatformEvent::Startup),
        Entry{LogSource::Bus, Resource::Eeprom, module_param::watchdog.param, 0x1E00, 0x0000},
        Entry{LogSource::Bus, Resource::Ram, module_param::command, 0x0010, 0x0000},
        Entry{LogSource::Plc, Resource::Ram, module_param::status, 0x1110, 0x1201},
        Entry{LogSource::Plc, Resource::Ram, module_param::status, 0x1201, 0x1110},
        event(PlatformEvent::Watchdog),
        event(PlatformEvent::WatchdogClear),
        event(PlatformEvent::LowPower),
    };
    for (int index = 0; index < count; ++index) {
        append(end - history_step * (count - index), story[index % story.size()]);
    }
}

void EventLog::record_change(Time time, LogSource source, Location location, Word old_value, Word new_value) {
    const auto [type, param] = location;
    const bool is_own =
        type == MemType::Eeprom && param >= header::version && param < eeprom_[header::start] + eeprom_[header::size];
    if (old_value != new_value && !is_own) {
        append(time, {source, type == MemType::Ram ? Resource::Ram : Resource::Eeprom, param, new_value, old_value});
    }
}

void EventLog::record_event(Time time, PlatformEvent event) {
    const auto code = static_cast<Word>(event);
    append(time, {LogSource::System, Resource::Platform, code, code, code});
}

/// The bus may have written anything into the header.
bool EventLog::can_append() const {
    const int start = eeprom_[header::start];
    const int end = start + eeprom_[header::size];
    const int next = eeprom_[header::next];
    return eeprom_.is_set(header::enabled) && start >= header::end && end <= module_param::serial_number &&
           next >= start && next + entry_words <= end;
}

void EventLog::append(Time time, const Entry& entry) {
    if (!can_append()) {
        return;
    }
    const Word here = eeprom_[header::next];
    const bool wraps = here + entry_words == eeprom_[header::start] + eeprom_[header::size];
    const auto next = static_cast<Word>(wraps ? eeprom_[header::start] : here + entry_words);
    // Sequence number 0 stands for an empty log.
    const bool was_empty = eeprom_[header::sequence] == 0;
    const auto sequence = static_cast<Word>(eeprom_[header::sequence] % 0xFFFF + 1);
    const auto kind =
        static_cast<Word>(designator | static_cast<int>(entry.source) << 4 | static_cast<int>(entry.resource));

    eeprom_.set_words(here, {kind, date_word(time), time_word(time), sequence, eeprom_[header::latest], entry.param,
                             entry.new_value, entry.old_value});
    if (was_empty) {
        eeprom_[header::oldest] = here;
    } else if (eeprom_[header::oldest] == here) {
        eeprom_[header::oldest] = next;
    }
    eeprom_[header::sequence] = sequence;
    eeprom_[header::latest] = here;
    eeprom_[header::next] = next;
    eeprom_[header::wraps] += wraps ? 1 : 0;
}

} // namespace vumo::sim
