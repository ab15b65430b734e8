#include "fieldapp/app/controls/module_table/columns/status_column_model.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using enum PrimaryStatusBit;
using enum StatusColumnModel::Severity;

constexpr auto recentlyAddedFor = 2000ms;
constexpr auto leavingFor = EventFade::layoutChange.fall;

struct Flag {
    PrimaryStatusBit bit;
    const char* icon;
    StatusColumnModel::Severity severity;
    const char* title;
    const char* description;
};

constexpr auto flags = std::to_array<Flag>({
    {standBy, "standBy", Neutral, "Stand By",
     "Module in ok state. Flag ignores damper fault and smoke detector service alarm."},
    {fireState, "fireState", Alarm, "Fire State", "Either external cause, local smoke detected or over-temperature."},
    {functionTest, "functionTest", Neutral, "Function Test",
     "Exercise of the dampers to check for damper fault. Clears error flag if ok."},
    {sdStandBy, "sdStandBy", Neutral, "SD - Stand by", "Smoke Detector in normal state. No errors."},
    {sdSmokeDetected, "sdSmokeDetected", Alarm, "SD - Smoke Detected", "Smoke Detector in fire state."},
    {sdCableBreak, "sdCableBreak", Alarm, "SD - Cable Break", "Cable break on Smoke Detector loop."},
    {sdCableBreakPrev, "sdCableBreakPrev", Neutral, "SD - Cable Break (Previous)",
     "Latched flag set by cable break on smoke detector loop. Can be cleared in status / advanced settings."},
    {sdServiceRequest, "sdServiceRequest", Warning, "SD - Service Request", "Smoke Detector is dirty. Needs service."},
    {overTemperature, "overTemperature", Alarm, "Over Temperature",
     "Limit value is defined in status / advanced settings. Used for connected temp-sensor."},
    {damper1Open, "damper1Open", Neutral, "Damper 1 - Open", "Digital input for damper end switch (Ch. 1)."},
    {damper1Closed, "damper1Closed", Neutral, "Damper 1 - Closed", "Digital input for damper end switch (Ch. 1)."},
    {damper1Error, "damper1Error", Warning, "Damper 1 - Error",
     "Damper fault (Ch. 1), caused by e.g. timed out opening/closing."},
    {damper2Open, "damper2Open", Neutral, "Damper 2 - Open", "Digital input for damper end switch (Ch. 2)."},
    {damper2Closed, "damper2Closed", Neutral, "Damper 2 - Closed", "Digital input for damper end switch (Ch. 2)."},
    {damper2Error, "damper2Error", Warning, "Damper 2 - Error",
     "Damper fault (Ch. 2), caused by e.g. timed out opening/closing."},
});

const Flag& flagOf(PrimaryStatusBit bit) {
    return *std::ranges::find(flags, bit, &Flag::bit);
}

} // namespace

StatusColumnModel::StatusColumnModel(PrimaryStatusBit bit, Clock& clock, QObject* parent)
    : QObject(parent), bit_(bit), clock_(clock) {
    connect(&fade_, &EventFade::valueChanged, this, &StatusColumnModel::stripOpacityChanged);
    connect(this, &StatusColumnModel::phaseChanged, this, &StatusColumnModel::stripOpacityChanged);
}

QString StatusColumnModel::title() const {
    return flagOf(bit_).title;
}

QString StatusColumnModel::description() const {
    return flagOf(bit_).description;
}

QString StatusColumnModel::icon() const {
    return QString("status/") + flagOf(bit_).icon;
}

StatusColumnModel::Severity StatusColumnModel::severity() const {
    return flagOf(bit_).severity;
}

void StatusColumnModel::setWanted(bool isWanted, std::optional<TimeStamp> changeTime) {
    if (isWanted != isWanted_ || changeTime != changeTime_) {
        isWanted_ = isWanted;
        changeTime_ = changeTime;
        fade_.follow(changeTime, clock_.now());
        updatePhase();
    }
}

void StatusColumnModel::updatePhase() {
    const auto span = isWanted_ ? recentlyAddedFor : leavingFor;
    const auto remaining =
        changeTime_ ? std::chrono::ceil<std::chrono::milliseconds>(*changeTime_ + span - clock_.now()) : 0ms;
    auto phase = isWanted_ ? Shown : Hidden;
    timer_.reset();
    if (remaining > 0ms) {
        phase = isWanted_ ? RecentlyAdded : Leaving;
        timer_ = clock_.after(remaining, [this] { updatePhase(); });
    }
    if (std::exchange(phase_, phase) != phase) {
        emit phaseChanged();
    }
}

} // namespace vumo::field
