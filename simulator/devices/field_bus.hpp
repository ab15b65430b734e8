#pragma once

#include <string>

#include "simulator/devices/central/central_unit.hpp"

namespace vumo::sim {

enum class Outcome { Answered, Silent, Collision, Shorted, FailedSend };

/// What came of one request.
struct Answer {
    Outcome outcome = Outcome::Silent;
    /// Of the last unit that answered.
    std::string payload;
    bool corrupt = false;
    Duration lateness{};
};

/// What came of one telegram.
struct Exchange {
    Outcome outcome;
    /// The bytes on the line; after a collision they fail their checksum.
    Bytes reply;
    Duration lateness{};
};

/// The line with all its units. It knows neither sockets nor threads, and no time but what it is given.
class FieldBus {
public:
    FieldBus(const Scenario& scenario, Time now);

    /// Brings every unit up to `now`. It comes before any other use.
    void catch_up(Time now);

    /// Puts a telegram on the line. The central unit does not hear what it sends itself.
    Exchange transmit(Link link, Bytes telegram);

    /// A request that the central unit makes for a network client: to itself, or over the line.
    Answer relay(const Recipient& recipient, const Operation& operation);

    void press(Module& module, Press press) { module.press(press, ++presses_); }

    [[nodiscard]] bool has_double_address() const;
    /// Whether a unit that hears the recipient breaks the network connection at a write to the word.
    [[nodiscard]] bool drops_write_to(const Recipient& recipient, const Location& word) const;

    [[nodiscard]] const Modules& modules() const { return modules_; }
    CentralUnit& central() { return central_; }

    BusFaults faults;
    Traffic traffic;

private:
    Answer deliver(Link link, const Recipient& recipient, const Operation& operation);
    void offer_address(const Recipient& recipient, const Operation& offer, Answer& answer);
    /// Lets the unit act, and adds its reply to what is already on the line.
    void ask(Unit& unit, const Operation& operation, Answer& answer);
    [[nodiscard]] Outcome outcome_without_reply() const;

    Modules modules_;
    CentralUnit central_;
    int presses_ = 0;
};

} // namespace vumo::sim
