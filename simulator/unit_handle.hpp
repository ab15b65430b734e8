#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "simulator/devices/module/press.hpp"
#include "simulator/devices/parameters.hpp"
#include "simulator/faults.hpp"

namespace vumo::sim {

class Module;
class SharedBus;
class Unit;

/// The hands of someone who stands beside one unit. It follows the unit when its address changes, may be used from
/// any thread, and is valid for as long as its `Simulator` lives.
///
/// Nothing here passes over the bus, so nothing shows among the telegrams and writes, and no fault applies.
/// What a unit does not have (a parameter, a damper, a button) throws `std::logic_error`.
class UnitHandle {
public:
    UnitHandle(SharedBus& bus, Unit& unit) : bus_(&bus), unit_(&unit) {}

    [[nodiscard]] VumoAddr address() const;
    [[nodiscard]] std::string type() const;
    [[nodiscard]] bool is_plugged() const;

    [[nodiscard]] Word read(MemType memory, Param param) const;
    [[nodiscard]] Words read_words(MemType memory, Param first, std::size_t count) const;
    [[nodiscard]] std::string read_text(MemType memory, Param first, std::size_t word_count = 16) const;

    /// The unit acts on what is written as it would on a write from the bus.
    void write(MemType memory, Param param, Word value) const;
    void write_words(MemType memory, Param first, const Words& words) const;
    void write_text(MemType memory, Param first, std::string_view text, std::size_t word_count = 16) const;

    /// Unplugged, a unit is off the bus and without power. The central unit then refuses connections too.
    void set_plugged(bool plugged) const;

    /// A press for an address is remembered until an address is offered.
    void press(Press press = Press::Short) const;
    [[nodiscard]] bool is_blinking() const;

    /// A puff of smoke: the detector latches, and a reset clears it.
    void trip_detector() const;
    /// Smoke that stays: no reset clears the detector until it is gone.
    void set_smoke(bool present) const;
    /// `damper` is 1 or 2.
    void set_stuck(int damper, bool stuck = true) const;

    [[nodiscard]] bool flag(StatusFlag flag) const;
    /// The flag stays until the module itself has cause to change it.
    void set_flag(StatusFlag flag, bool on = true) const;

    [[nodiscard]] UnitFaults faults() const;
    /// Replaces all its faults: `set_faults({.silent = true})`, and `set_faults({})` to mend it.
    void set_faults(UnitFaults faults) const;
    void change_faults(const std::function<void(UnitFaults&)>& change) const;

private:
    [[nodiscard]] Module& module() const;

    SharedBus* bus_;
    Unit* unit_;
};

} // namespace vumo::sim
