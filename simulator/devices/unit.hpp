#pragma once

#include <optional>
#include <string>

#include "simulator/devices/device_traits.hpp"
#include "simulator/devices/memory.hpp"
#include "simulator/setup.hpp"
#include "simulator/traffic.hpp"
#include "simulator/wire/request.hpp"

namespace vumo::sim {

/// Anything with a bus address and two memories: a module or the central unit.
///
/// Units run on no timer. Whoever is about to touch one first calls `catch_up`, and the unit works out what has
/// happened since; an idle building therefore costs nothing.
class Unit {
public:
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;
    virtual ~Unit() = default;

    [[nodiscard]] const DeviceTraits& traits() const { return traits_; }
    [[nodiscard]] VumoAddr address() const { return address_; }
    [[nodiscard]] bool is_plugged() const { return plugged_; }
    [[nodiscard]] bool is_alive() const { return plugged_ && !faults.silent; }
    [[nodiscard]] bool hears(const Recipient& recipient) const;
    [[nodiscard]] std::size_t memory_size(MemType type) const { return (type == MemType::Ram ? ram_ : eeprom_).size(); }

    /// The answer to the type enquiry, in Windows-1252.
    [[nodiscard]] std::string type_text() const;

    /// Acts on a request that it heard, and gives the reply's payload or stays silent.
    std::optional<std::string> answer(const Operation& operation, History<WriteRecord>& writes);

    /// Reads past the bus and its faults.
    Word peek(MemType type, Param param);

    /// Stores past the bus, its faults and the unit's own protection. The unit acts on the new word as on any other.
    void poke(MemType type, Param param, Word value);

    /// Plugging in starts the unit afresh.
    void set_plugged(bool plugged);

    UnitFaults faults;

protected:
    Unit(const UnitSetup& setup, std::size_t eeprom_size, Time now);

    /// The last step of construction: lays the scenario's words over the factory's, and starts.
    void commission(const UnitSetup& setup);
    void lay_over(MemType type, const UnitSetup& setup);

    Memory& memory(MemType type) { return type == MemType::Ram ? ram_ : eeprom_; }

    /// Makes the stored address the one in force, unless it is no address at all.
    void take_address(int group);

    [[nodiscard]] virtual bool has_group_bit() const { return false; }
    [[nodiscard]] virtual std::string extended_text() const { return type_text(); }
    /// Whether the unit itself lets the bus write this.
    [[nodiscard]] virtual bool accepts(MemType /*type*/, Param /*param*/, Word /*value*/) const { return true; }
    /// Brings a word that is worked out on demand up to date.
    virtual void refresh(MemType /*type*/, Param /*param*/) {}
    /// The bus has read this word.
    virtual void was_read(MemType /*type*/, Param /*param*/) {}
    /// Acts on a word that has just been stored, and gives the answer to the write.
    virtual Word was_written(MemType type, Param param, Word old_value) = 0;
    /// Whether the unit took the address.
    virtual bool take_offer(VumoAddr /*offered*/) { return false; }
    virtual void restart() = 0;
    virtual void lose_power() {}

    const DeviceTraits& traits_;
    const std::string firmware_;
    const std::optional<std::string> fixed_type_text_;
    Memory ram_;
    Memory eeprom_;
    Time now_;

private:
    std::optional<std::string> answer_now(const Operation& operation, History<WriteRecord>& writes);
    std::optional<std::string> read(const Read& request);
    std::optional<std::string> write(const Write& request, History<WriteRecord>& writes);
    Word store(MemType type, Param param, Word value);

    const bool answers_runs_;
    VumoAddr address_;
    bool plugged_;
};

} // namespace vumo::sim
