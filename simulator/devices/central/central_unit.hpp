#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "simulator/devices/central/front_panel.hpp"
#include "simulator/devices/central/smoke_image.hpp"
#include "simulator/devices/module/module.hpp"

namespace vumo::sim {

using Modules = std::vector<std::unique_ptr<Module>>;

/// The central unit as a device: its settings, its clock, its front panel and its watch over the modules.
/// Its polling is not put on the wire; it looks at the modules directly.
class CentralUnit final : public Unit {
public:
    CentralUnit(const Scenario& scenario, const Modules& modules, const BusFaults& bus_faults, Time now);

    void catch_up(Time now);

    /// Where its network interface listens; none while it is unplugged.
    [[nodiscard]] std::optional<IpAddress> network_address() const;

    /// Whether its polling keeps the modules' watchdogs fed.
    [[nodiscard]] bool is_polling() const;

    /// Whether its firmware has the command that asks for its bus address.
    [[nodiscard]] bool tells_own_address() const;

    [[nodiscard]] int baud_rate() const;

private:
    void refresh(MemType type, Param param) override;
    void was_read(MemType type, Param param) override;
    Word was_written(MemType type, Param param, Word old_value) override;
    void restart() override;

    void take_ram_write(Param param, Word old_value);
    void send_watchdog_time();
    void command_dampers(Field command, int value);
    void take_keys(Word still_set);
    void run(PanelCommand command);

    [[nodiscard]] bool is_clock_held() const;
    void set_clock();
    void show_clock();
    void show_outputs();
    void show_display();

    [[nodiscard]] bool reaches(const Module& module) const;
    [[nodiscard]] ModuleCounts count_modules() const;
    [[nodiscard]] PanelFacts panel_facts() const;

    const Modules& modules_;
    const BusFaults& bus_faults_;
    FrontPanel panel_;
    IpAddress ip_;
    /// Its group word holds other settings, so it keeps the group that it was set up with.
    std::uint8_t group_;
    Duration clock_offset_{};
    /// When the bits that the unit clears by itself go.
    Time test_started_at_ = Time::max();
    Time keys_released_at_ = Time::max();
};

} // namespace vumo::sim
