#pragma once

#include <optional>
#include <vector>

#include "simulator/devices/parameters.hpp"

namespace vumo::sim {

/// What a damper module is told from outside.
struct DamperInputs {
    bool external_fire = false;
    bool watchdog_expired = false;
    bool close = false;
    bool force_open = false;
};

/// The dampers and the smoke detector of one module, and the status word that they make.
///
/// A function test closes the dampers for half of its time and opens them for the other half; a stroke takes a quarter.
class DamperControl {
public:
    DamperControl(int damper_count, Duration function_test_time, Time now);

    /// When the status word next changes if nobody interferes.
    [[nodiscard]] std::optional<Time> next_change() const;

    /// Lets the time up to `now` pass, which must not lie after `next_change`.
    void run_to(Time now);

    void set_inputs(const DamperInputs& inputs);

    /// Smoke latches the detector, and the latch outlasts the smoke.
    void set_smoke(bool present);
    void reset_detector();

    /// Does nothing during a fire or a running test.
    void start_function_test();
    void abort_function_test() { test_.reset(); }

    /// `damper` counts from 1. A stuck damper stays where it is.
    void set_stuck(int damper, bool stuck);

    [[nodiscard]] Word status() const;

private:
    struct Damper {
        /// How long it has to run to be closed.
        Duration opening;
        bool stuck = false;
        bool closed_in_test = false;
        bool failed_test = false;
    };

    struct Test {
        bool closing;
        Time phase_end;
    };

    [[nodiscard]] bool is_fire() const;
    [[nodiscard]] Duration target() const;
    void end_test_phase();

    Duration test_time_;
    Duration stroke_;
    Time now_;
    std::vector<Damper> dampers_;
    DamperInputs inputs_;
    bool smoke_ = false;
    bool latched_ = false;
    std::optional<Test> test_;
};

} // namespace vumo::sim
