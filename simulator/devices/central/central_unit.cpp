#include "simulator/devices/central/central_unit.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "simulator/devices/calendar.hpp"

namespace vumo::sim {

using namespace central_param;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t eeprom_size = last_in_eeprom + 1;
constexpr int bus_current_100_ma = 4;
constexpr int baud_code_300 = 3;
constexpr int baud_code_19200 = 9;

/// Clients check a write by reading the word back, so a command bit stays for as long as they wait for a reply.
constexpr Duration command_time = 2s;
constexpr Duration key_time = 250ms;

constexpr Param clock_words = 7;
constexpr Word clock_mode_bits = 3;
constexpr Word clock_held = 1;
constexpr Word clock_set = 3;

constexpr Param count_words = 5;
constexpr Field sum_alarm_relay{outputs, 0};
constexpr Field fire_relay{outputs, 1};
constexpr Field service_relay{outputs, 2};
constexpr Field ok_led{outputs, 4};
constexpr Field alarm_led{outputs, 5};
constexpr Field error_led{outputs, 6};

constexpr Param row_words = 9;
constexpr Word four_rows_with_cursor = 0x0180;
constexpr int key_count = 8;

bool shows(const Module& module, StatusFlag flag) {
    return (module.status() & bit_of(flag)) != 0;
}

bool has_damper_error(const Module& module) {
    return shows(module, StatusFlag::Damper1Error) || shows(module, StatusFlag::Damper2Error);
}

bool needs_service(const Module& module) {
    return shows(module, StatusFlag::DetectorService) || shows(module, StatusFlag::CableBreak);
}

const char* condition_of(const Module& module) {
    if (shows(module, StatusFlag::Fire)) {
        return "FIRE";
    }
    if (has_damper_error(module) || needs_service(module)) {
        return "ERROR";
    }
    return shows(module, StatusFlag::FunctionTest) ? "TEST" : "OK";
}

} // namespace

CentralUnit::CentralUnit(const Scenario& scenario, const Modules& modules, const BusFaults& bus_faults, Time now)
    : Unit(scenario.central, eeprom_size, now),
      modules_(modules),
      bus_faults_(bus_faults),
      ip_(scenario.central.ip),
      group_(scenario.central.address.group) {
    eeprom_.set(bus_current, bus_current_100_ma);
    eeprom_.set_words(ip_address, {ip_.begin(), ip_.end()});
    eeprom_.set(dhcp, scenario.central.dhcp);
    eeprom_.set_words(mac_address, {0x02, 0x4C, 0xD3, 0x05, 0x10, 0xFF});
    store_configuration(eeprom_, scenario);
    commission(scenario.central);
}

void CentralUnit::restart() {
    take_address(group_);
    ram_.set_words(0, eeprom_.words(0, 2));
    ram_.set(close_all, 0);
    panel_ = {};
    if (eeprom_.is_set(fixed_ip)) {
        std::ranges::copy(eeprom_.words(ip_address, ip_.size()), ip_.begin());
    }
}

void CentralUnit::catch_up(Time now) {
    now_ = now;
    const auto clear_when_due = [this](Time& due, Memory& memory, Field field) {
        if (now_ >= due) {
            memory.set(field, 0);
            due = Time::max();
        }
    };
    clear_when_due(test_started_at_, ram_, test_all);
    clear_when_due(keys_released_at_, ram_, {keys, 0, key_count});
}

std::optional<IpAddress> CentralUnit::network_address() const {
    return is_plugged() ? std::optional{ip_} : std::nullopt;
}

bool CentralUnit::is_polling() const {
    return is_plugged() && eeprom_.is_set(run_flag) && bus_faults_.lets_telegrams_pass();
}

bool CentralUnit::tells_own_address() const {
    return (traits_.code == "VR2" && is_at_least(firmware_, "2.2")) ||
           (traits_.code == "KV3" && is_at_least(firmware_, "1.33"));
}

int CentralUnit::baud_rate() const {
    return 300 << (std::clamp(eeprom_.get(param::baud_code), baud_code_300, baud_code_19200) - baud_code_300);
}

void CentralUnit::refresh(MemType type, Param param) {
    const auto within = [param](Param first, int count) { return param >= first && param < first + count; };
    if (type != MemType::Ram) {
        return;
    }
    if (within(central_param::clock, clock_words)) {
        show_clock();
    } else if (param == outputs || within(counts, count_words)) {
        show_outputs();
    } else if (within(display, keys - display)) {
        show_display();
    }
}

/// The first read after a press still sees the key, since that is the read-back of its write.
void CentralUnit::was_read(MemType type, Param param) {
    if (type == MemType::Ram && param == keys) {
        ram_[keys] = 0;
    }
}

Word CentralUnit::was_written(MemType type, Param param, Word old_value) {
    const Word stored = memory(type)[param];
    if (type == MemType::Ram) {
        take_ram_write(param, old_value);
    } else if (param == param::station.param) {
        take_address(group_);
    } else if (param == send_watchdog.param && eeprom_.is_set(send_watchdog)) {
        send_watchdog_time();
    }
    return stored;
}

void CentralUnit::take_ram_write(Param param, Word old_value) {
    if (param == clock_control && (ram_[param] & clock_mode_bits) == clock_set) {
        set_clock();
    } else if (param == keys) {
        take_keys(old_value);
    } else if (param == close_all.param) {
        command_dampers(module_param::close_dampers, ram_.get(close_all));
    } else if (param == test_all.param && ram_.is_set(test_all)) {
        run(PanelCommand::FunctionTest);
        test_started_at_ = now_ + command_time;
    } else if (param == reset_all.param && ram_.is_set(reset_all) && reset_all.in(old_value) == 0) {
        run(PanelCommand::ResetDetectors);
        ram_.set(reset_all_finished, 1);
    }
}

bool CentralUnit::reaches(const Module& module) const {
    return module.is_alive() && bus_faults_.lets_telegrams_pass();
}

void CentralUnit::send_watchdog_time() {
    const auto configured = configured_modules(eeprom_).dampers;
    for (const auto& module : modules_) {
        if (reaches(*module) && module->traits().dampers && configured.contains(module->address())) {
            module->command(MemType::Eeprom, module_param::watchdog, eeprom_.get(watchdog));
        }
    }
    // Sent at once, so the flag that asked for it is clear before any client can read it back.
    eeprom_.set(send_watchdog, 0);
}

void CentralUnit::command_dampers(Field command, int value) {
    for (const auto& module : modules_) {
        if (reaches(*module) && module->traits().dampers) {
            module->command(MemType::Ram, command, value);
        }
    }
}

/// A bit write keeps the bit of a key that has not been cleared yet, and that is no second press of that key.
void CentralUnit::take_keys(Word still_set) {
    if (ram_[keys] != still_set) {
        ram_[keys] &= ~still_set;
    }
    const Word pressed = ram_[keys];
    for (int key = 0; key < key_count; ++key) {
        const auto command = bus::bit_of(pressed, key) ? panel_.press(Key{key}, panel_facts()) : std::nullopt;
        if (command) {
            run(*command);
        }
    }
    keys_released_at_ = now_ + key_time;
}

void CentralUnit::run(PanelCommand command) {
    switch (command) {
    case PanelCommand::FunctionTest:
        command_dampers(module_param::run_function_test, 1);
        break;
    case PanelCommand::ResetDetectors:
        command_dampers(module_param::reset_detector, 1);
        break;
    case PanelCommand::ToggleCloseAll:
        ram_.set(close_all, !ram_.is_set(close_all));
        command_dampers(module_param::close_dampers, ram_.get(close_all));
        break;
    }
}

bool CentralUnit::is_clock_held() const {
    return (ram_[clock_control] & clock_mode_bits) == clock_held;
}

/// The weekday follows from the date. A date that does not exist leaves the clock as it was.
void CentralUnit::set_clock() {
    using namespace std::chrono;
    const Words face = ram_.words(central_param::clock, clock_words);
    const year_month_day date{year{face[0]}, month{face[1]}, day{face[2]}};
    if (date.ok()) {
        clock_offset_ = local_days{date} + hours{face[3]} + minutes{face[4]} + seconds{face[5]} - now_;
    }
}

void CentralUnit::show_clock() {
    if (is_clock_held()) {
        return;
    }
    const CalendarTime time = calendar_time(now_ + clock_offset_);
    Param param = central_param::clock;
    for (const int value : {time.year, time.month, time.day, time.hour, time.minute, time.second, time.weekday}) {
        ram_[param++] = static_cast<Word>(value);
    }
}

ModuleCounts CentralUnit::count_modules() const {
    ModuleCounts found;
    auto unheard = configured_modules(eeprom_).all;
    for (const auto& module : modules_) {
        if (reaches(*module)) {
            unheard.erase(module->address());
            found.fire += shows(*module, StatusFlag::Fire);
            found.damper_errors += has_damper_error(*module);
            found.service += needs_service(*module);
            found.testing += shows(*module, StatusFlag::FunctionTest);
        }
    }
    found.silent = static_cast<int>(unheard.size());
    return found;
}

void CentralUnit::show_outputs() {
    const ModuleCounts found = count_modules();
    Param param = counts;
    for (const int count : {found.fire, found.silent, found.damper_errors, found.service, found.testing}) {
        ram_[param++] = static_cast<Word>(count);
    }
    const bool alarm = found.fire > 0;
    const bool error = found.silent + found.damper_errors + found.service > 0 || !bus_faults_.lets_telegrams_pass();
    ram_.set(sum_alarm_relay, alarm || error);
    ram_.set(fire_relay, alarm);
    ram_.set(service_relay, found.service > 0);
    ram_.set(ok_led, !alarm && !error);
    ram_.set(alarm_led, alarm);
    ram_.set(error_led, error);
}

PanelFacts CentralUnit::panel_facts() const {
    const CalendarTime time = calendar_time(now_ + clock_offset_);
    const std::string project = eeprom_.text(project_name, 8);
    PanelFacts facts{
        .about = {project.empty() ? "No project" : project, fmt::format("{}", fmt::join(ip_, ".")),
                  fmt::format("{}-{:02}-{:02} {:02}:{:02}", time.year, time.month, time.day, time.hour, time.minute),
                  fmt::format("{} {}", traits_.code, firmware_)},
        .counts = count_modules(),
        .closing_all = ram_.is_set(close_all),
    };
    for (const auto& module : modules_) {
        if (reaches(*module)) {
            facts.modules.push_back(fmt::format("{} {} {}", bus::format_vumo_addr(module->address()),
                                                module->traits().code, condition_of(*module)));
        }
    }
    std::ranges::sort(facts.modules);
    return facts;
}

void CentralUnit::show_display() {
    static_assert(row_words * 2 - 1 == Display::column_count);
    const Display shown = panel_.display(panel_facts());
    for (int row = 0; row < Display::row_count; ++row) {
        ram_.set_text(display + row * row_words, row_words, shown.rows[row]);
    }
    ram_[display_attributes] = static_cast<Word>(four_rows_with_cursor | shown.cursor_row);
}

} // namespace vumo::sim
