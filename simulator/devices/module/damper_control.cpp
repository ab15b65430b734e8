#include "simulator/devices/module/damper_control.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace vumo::sim {
namespace {

struct DamperFlags {
    StatusFlag closed;
    StatusFlag open;
    StatusFlag error;
};

constexpr std::array damper_flags{
    DamperFlags{StatusFlag::Damper1Closed, StatusFlag::Damper1Open, StatusFlag::Damper1Error},
    DamperFlags{StatusFlag::Damper2Closed, StatusFlag::Damper2Open, StatusFlag::Damper2Error},
};

} // namespace

DamperControl::DamperControl(int damper_count, Duration function_test_time, Time now)
    : test_time_(function_test_time),
      stroke_(function_test_time / 4),
      now_(now),
      dampers_(damper_count, Damper{.opening = stroke_}) {}

bool DamperControl::is_fire() const {
    return latched_ || inputs_.external_fire || inputs_.watchdog_expired;
}

Duration DamperControl::target() const {
    const bool closed = is_fire() || (test_ ? test_->closing : inputs_.close && !inputs_.force_open);
    return closed ? Duration::zero() : stroke_;
}

std::optional<Time> DamperControl::next_change() const {
    auto next = test_ ? std::optional{test_->phase_end} : std::nullopt;
    for (const Damper& damper : dampers_) {
        if (!damper.stuck && damper.opening != target()) {
            next = std::min(next.value_or(Time::max()), now_ + abs(target() - damper.opening));
        }
    }
    return next;
}

void DamperControl::run_to(Time now) {
    const Duration passed = now - now_;
    now_ = now;
    for (Damper& damper : dampers_) {
        if (!damper.stuck) {
            damper.opening += std::clamp(target() - damper.opening, -passed, passed);
        }
    }
    if (test_ && now_ >= test_->phase_end) {
        end_test_phase();
    }
}

void DamperControl::end_test_phase() {
    for (Damper& damper : dampers_) {
        const bool arrived = damper.opening == target();
        if (test_->closing) {
            damper.closed_in_test = arrived;
        } else {
            damper.failed_test = !damper.closed_in_test || !arrived;
        }
    }
    test_ = test_->closing ? std::optional{Test{.closing = false, .phase_end = now_ + test_time_ / 2}} : std::nullopt;
}

void DamperControl::set_inputs(const DamperInputs& inputs) {
    inputs_ = inputs;
    if (is_fire()) {
        abort_function_test();
    }
}

void DamperControl::set_smoke(bool present) {
    smoke_ = present;
    if (present) {
        latched_ = true;
        abort_function_test();
    }
}

void DamperControl::reset_detector() {
    latched_ = smoke_;
}

void DamperControl::start_function_test() {
    if (!test_ && !is_fire()) {
        test_ = Test{.closing = true, .phase_end = now_ + test_time_ / 2};
    }
}

void DamperControl::set_stuck(int damper, bool stuck) {
    if (damper < 1 || damper > std::ssize(dampers_)) {
        throw std::invalid_argument{"the module has no such damper"};
    }
    dampers_[damper - 1].stuck = stuck;
}

Word DamperControl::status() const {
    Word word = 0;
    const auto show = [&](StatusFlag flag, bool on) { word |= on ? bit_of(flag) : 0; };
    show(StatusFlag::StandBy, !is_fire() && !test_);
    show(StatusFlag::Fire, is_fire());
    show(StatusFlag::FunctionTest, test_.has_value());
    show(StatusFlag::DetectorStandBy, !latched_);
    show(StatusFlag::SmokeDetected, latched_);
    for (std::size_t index = 0; index < dampers_.size(); ++index) {
        const Damper& damper = dampers_[index];
        // A damper leaves its end switch the moment that it is driven away from it.
        const bool resting = damper.stuck || damper.opening == target();
        show(damper_flags[index].closed, resting && damper.opening == Duration::zero());
        show(damper_flags[index].open, resting && damper.opening == stroke_);
        show(damper_flags[index].error, damper.failed_test);
        show(StatusFlag::DamperErrorSum, damper.failed_test);
    }
    return word;
}

} // namespace vumo::sim
