#pragma once

#include <optional>

#include "simulator/devices/module/damper_control.hpp"
#include "simulator/devices/module/event_log.hpp"
#include "simulator/devices/module/press.hpp"
#include "simulator/devices/unit.hpp"

namespace vumo::sim {

/// A module of any type; its `DeviceTraits` say which of the parts here it has.
class Module final : public Unit {
public:
    Module(const ModuleSetup& setup, Duration function_test_time, Time now);

    /// Lets the time up to `now` pass, during which the bus was either busy or silent throughout.
    void catch_up(Time now, bool bus_was_busy);

    /// A telegram has passed, for whichever unit. The watchdog lets go only now, so that the reply to the telegram
    /// that ends a silence still shows the fire state.
    void feed_watchdog();

    /// `order` tells which of several waiting modules was pressed first.
    void press(Press press, int order);
    [[nodiscard]] std::optional<int> waiting_since() const;
    [[nodiscard]] bool is_blinking() const;

    /// These three throw `std::invalid_argument` for a type without dampers.
    void set_smoke(bool present);
    void set_stuck(int damper, bool stuck);
    /// The flag stays until the module itself has cause to change it.
    void force_flag(StatusFlag flag, bool on);

    [[nodiscard]] Word status() const { return dampers_ ? ram_[module_param::status] : 0; }

    /// Writes a field as the central unit does in the course of its own work.
    void command(MemType type, Field field, int value);

private:
    struct PendingPress {
        Press press;
        int order;
    };

    [[nodiscard]] bool has_group_bit() const override;
    [[nodiscard]] std::string extended_text() const override;
    [[nodiscard]] bool accepts(MemType type, Param param, Word value) const override;
    Word was_written(MemType type, Param param, Word old_value) override;
    bool take_offer(VumoAddr offered) override;
    void restart() override;
    void lose_power() override;

    void store_factory_settings(const ModuleSetup& setup);
    [[nodiscard]] bool has_damper_functions() const { return traits_.modern && traits_.dampers; }
    void require_dampers() const;
    DamperControl& dampers();
    void run_to(Time time);
    void take_stored_address();
    void take_commands();
    void set_watchdog_expired(bool expired);
    void record(PlatformEvent event);
    /// Shows the state in RAM and works out `next_change_`. Every change of state ends with it.
    void publish();

    const int variant_;
    const std::string plc_version_;
    const std::uint64_t serial_number_;
    std::optional<DamperControl> dampers_;
    std::optional<EventLog> log_;
    std::optional<PendingPress> pending_press_;
    std::optional<Time> blink_end_;
    Word published_status_ = 0;
    Time next_change_ = Time::max();
    Time last_heard_;
    /// Zero while the watchdog is off.
    Duration watchdog_time_{};
    bool watchdog_expired_ = false;
};

} // namespace vumo::sim
