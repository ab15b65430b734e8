#include "simulator/devices/module/module.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "bus/damper_function.hpp"

namespace vumo::sim {

using namespace module_param;

namespace {

constexpr std::size_t eeprom_size = bus::max_parameter + 1;
constexpr std::chrono::seconds blink_time{3};

/// In steps of 10 µA.
constexpr Word detector_current_at_rest = 1000;
constexpr Word detector_current_in_smoke = 3500;

struct Preset {
    Param param;
    Word value;
};

/// The factory settings of an older damper module: two damper outputs, the detector's three levels, the temperature
/// limit, the test interval and the two stroke times.
constexpr auto damper_settings = std::to_array<Preset>(
    {{6, 4096}, {7, 4096}, {12, 400}, {13, 1600}, {14, 3000}, {15, 720}, {35, 48}, {36, 640}, {42, 2880}});

struct OptionPreset {
    int option;
    Preset setting;
};

/// What the QX2 options add: the input type and timer position of the one with a button, the regulator's P band.
constexpr auto option_settings = std::to_array<OptionPreset>({{15, {4, 0x0100}}, {15, {50, 4096}}, {21, {50, 100}}});

/// Hours to the next function test, and 21.5 °C.
constexpr auto damper_readings = std::to_array<Preset>({{41, 48}, {56, 215}});

/// Address, baud rate, variant and watchdog.
constexpr std::size_t common_settings = 4;

std::string model_text_of(const ModuleSetup& setup) {
    const std::string variant_text = setup.variant == 0 ? "" : fmt::format("-{}", setup.variant);
    const std::string version_text = setup.plc_version.empty() ? "" : " V" + setup.plc_version;
    return fmt::format("{}{}_{:03}{}", setup.type, variant_text, setup.option, version_text);
}

} // namespace

Module::Module(const ModuleSetup& setup, Duration function_test_time, Time now)
    : Unit(setup, eeprom_size, now),
      variant_(setup.variant),
      plc_version_(setup.plc_version),
      serial_number_(setup.serial_number),
      last_heard_(now) {
    if (traits_.dampers) {
        dampers_.emplace(damper_count(setup), function_test_time, now);
    }
    store_factory_settings(setup);
    commission(setup);
    if (traits_.modern) {
        // The log begins after the first start, so that it holds no more than its history. The scenario's words
        // count in its header and ring too.
        log_.emplace(eeprom_, setup.log, now);
        lay_over(MemType::Eeprom, setup);
    }
}

void Module::store_factory_settings(const ModuleSetup& setup) {
    if (traits_.groups) {
        eeprom_.set(group, setup.address.group);
        eeprom_.set(group_bit, setup.group_bit);
    }
    eeprom_.set(watchdog, setup.watchdog);
    eeprom_.set_text(model_text, text_words, model_text_of(setup));
    eeprom_.set_text(module_id, text_words, setup.module_id);
    eeprom_.set_text(central_id, text_words, setup.central_id);
    if (traits_.dampers) {
        eeprom_.set(data_mode_disabled, 1);
        eeprom_.set(variant, damper_count(setup));
    }
    if (traits_.dampers && !traits_.modern) {
        for (const auto [param, value] : damper_settings) {
            eeprom_[param] = value;
        }
    }
    for (const auto [option, setting] : option_settings) {
        if (setup.type == "QX2" && setup.option == option) {
            eeprom_[setting.param] = setting.value;
        }
    }
    if (traits_.modern) {
        eeprom_.set_text(plc_version_text, plc_version_words, plc_version_);
        eeprom_.set_text(serial_number, serial_number_words, std::to_string(serial_number_));
    }
    if (has_damper_functions()) {
        eeprom_[damper_function.param] = static_cast<Word>(setup.option);
    }
}

void Module::restart() {
    take_stored_address();
    ram_.set_words(0, eeprom_.words(0, common_settings));
    pending_press_.reset();
    last_heard_ = now_;
    watchdog_expired_ = false;
    if (traits_.identifies) {
        blink_end_.reset();
        ram_.set(identified_by_hand, 0);
    }
    if (dampers_) {
        for (const auto [param, value] : damper_settings) {
            ram_[param] = eeprom_[param];
        }
        for (const auto [option, setting] : option_settings) {
            ram_[setting.param] = eeprom_[setting.param];
        }
        for (const auto [param, value] : damper_readings) {
            ram_[param] = value;
        }
        ram_[module_param::command] = 0;
        dampers_->abort_function_test();
        dampers_->reset_detector();
        take_commands();
    }
    record(PlatformEvent::Startup);
    publish();
}

void Module::lose_power() {
    record(PlatformEvent::LowPower);
}

void Module::catch_up(Time now, bool bus_was_busy) {
    if (bus_was_busy) {
        feed_watchdog();
        last_heard_ = now;
    }
    const bool watching = watchdog_time_ != Duration::zero() && !watchdog_expired_ && is_plugged();
    if (watching && now - last_heard_ >= watchdog_time_) {
        run_to(std::max(now_, last_heard_ + watchdog_time_));
        set_watchdog_expired(true);
    }
    run_to(now);
}

void Module::run_to(Time time) {
    const auto step_to = [this](Time next) {
        now_ = next;
        if (dampers_) {
            dampers_->run_to(next);
        }
    };
    while (next_change_ <= time) {
        step_to(next_change_);
        publish();
    }
    step_to(time);
}

void Module::feed_watchdog() {
    last_heard_ = now_;
    if (watchdog_expired_ && is_plugged()) {
        set_watchdog_expired(false);
    }
}

void Module::set_watchdog_expired(bool expired) {
    watchdog_expired_ = expired;
    record(expired ? PlatformEvent::Watchdog : PlatformEvent::WatchdogClear);
    if (dampers_) {
        take_commands();
    }
    publish();
}

bool Module::has_group_bit() const {
    return traits_.groups && eeprom_.is_set(group_bit);
}

void Module::take_stored_address() {
    take_address(has_group_bit() ? eeprom_.get(group) : 0);
}

std::string Module::extended_text() const {
    if (!traits_.modern || fixed_type_text_) {
        return type_text();
    }
    const std::string option = has_damper_functions() ? std::to_string(eeprom_.get(damper_function)) : "";
    return fmt::format("{1}{0}{2}{0}{3}{0}{4}{0}{5}{0}{6}{0}", '\0', traits_.code, variant_, option, firmware_,
                       plc_version_, serial_number_);
}

bool Module::accepts(MemType type, Param param, Word value) const {
    if (type == MemType::Ram) {
        return !dampers_ || param != module_param::status;
    }
    if (has_damper_functions() && param == damper_function.param) {
        const auto function = bus::damper_function_from_option(damper_function.in(value));
        const auto hardware = bus::qx3_variant_from_number(variant_);
        return function && hardware && bus::supports(*hardware, *function);
    }
    return true;
}

Word Module::was_written(MemType type, Param param, Word old_value) {
    const Word stored = memory(type)[param];
    if (log_) {
        log_->record_change(now_, LogSource::Bus, {type, param}, old_value, stored);
    }
    // Addressing tools confirm an address by writing the identify bit to EEPROM, so either memory will do.
    if (traits_.identifies && param == identify.param && identify.in(stored) != 0) {
        blink_end_ = now_ + blink_time;
        ram_.set(identify, 0);
    }
    const bool is_command = dampers_ && type == MemType::Ram && param == module_param::command;
    if (is_command) {
        take_commands();
    }
    take_stored_address();
    publish();
    return is_command && eeprom_.is_set(status_on_command) ? status() : stored;
}

void Module::command(MemType type, Field field, int value) {
    const Word old_value = memory(type)[field.param];
    memory(type).set(field, value);
    was_written(type, field.param, old_value);
}

void Module::take_commands() {
    dampers_->set_inputs({
        .external_fire = ram_.is_set(external_fire),
        .watchdog_expired = watchdog_expired_,
        .close = ram_.is_set(close_dampers),
        .force_open = ram_.is_set(force_open),
    });
    if (ram_.is_set(reset_detector)) {
        dampers_->reset_detector();
    }
    if (ram_.is_set(run_function_test)) {
        dampers_->start_function_test();
    }
    ram_.set(reset_detector, 0);
    ram_.set(run_function_test, 0);
}

void Module::press(Press press, int order) {
    if (press != Press::Tap) {
        pending_press_ = PendingPress{press, order};
    } else if (has_damper_functions()) {
        ram_.set(identified_by_hand, !ram_.is_set(identified_by_hand));
        publish();
    }
}

std::optional<int> Module::waiting_since() const {
    return pending_press_ ? std::optional{pending_press_->order} : std::nullopt;
}

bool Module::take_offer(VumoAddr offered) {
    if (!pending_press_ || (offered.group != 0 && !traits_.groups)) {
        return false;
    }
    command(MemType::Eeprom, param::station, offered.station);
    if (traits_.groups) {
        command(MemType::Eeprom, group, offered.group);
        command(MemType::Eeprom, group_bit, 1);
    }
    if (pending_press_->press == Press::Long && dampers_) {
        command(MemType::Ram, run_function_test, 1);
    }
    pending_press_.reset();
    return true;
}

bool Module::is_blinking() const {
    return blink_end_ || (has_damper_functions() && ram_.is_set(identified_by_hand));
}

void Module::require_dampers() const {
    if (!dampers_) {
        throw std::invalid_argument{fmt::format("{} is not a damper module", traits_.code)};
    }
}

DamperControl& Module::dampers() {
    require_dampers();
    return *dampers_;
}

void Module::set_smoke(bool present) {
    dampers().set_smoke(present);
    publish();
}

void Module::set_stuck(int damper, bool stuck) {
    dampers().set_stuck(damper, stuck);
    publish();
}

void Module::force_flag(StatusFlag flag, bool on) {
    if (flag == StatusFlag::SmokeDetected) {
        // Through the detector, so that a reset clears it.
        dampers().set_smoke(on);
        dampers().set_smoke(false);
        command(MemType::Ram, reset_detector, !on);
    } else {
        require_dampers();
        command(MemType::Ram, {module_param::status, static_cast<int>(flag)}, on);
    }
}

void Module::record(PlatformEvent event) {
    if (log_) {
        log_->record_event(now_, event);
    }
}

void Module::publish() {
    if (blink_end_ && now_ >= *blink_end_) {
        blink_end_.reset();
    }
    watchdog_time_ = traits_.watchdog_step * eeprom_.get(watchdog);
    next_change_ = blink_end_.value_or(Time::max());
    if (!dampers_) {
        return;
    }
    next_change_ = std::min(next_change_, dampers_->next_change().value_or(Time::max()));
    if (has_damper_functions()) {
        ram_.set(is_identifying, is_blinking());
    }
    // Only the bits that changed are written, which lets forced flags stand.
    const Word state = dampers_->status();
    const Word changed = state ^ std::exchange(published_status_, state);
    if (changed == 0) {
        return;
    }
    const Word shown = status();
    ram_[module_param::status] = static_cast<Word>((shown & ~changed) | (state & changed));
    const bool smoke = (state & bit_of(StatusFlag::SmokeDetected)) != 0;
    ram_[detector_current] = smoke ? detector_current_in_smoke : detector_current_at_rest;
    if (log_) {
        log_->record_change(now_, LogSource::Plc, {MemType::Ram, module_param::status}, shown, status());
    }
}

} // namespace vumo::sim
