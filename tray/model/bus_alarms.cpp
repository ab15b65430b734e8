#include "tray/model/bus_alarms.hpp"

#include <utility>

#include <fmt/core.h>

#include "tray/model/title.hpp"

namespace vumo::tray {
namespace {

/// A bus that has been idle for this many milliseconds says nothing about the line any more.
constexpr std::uint32_t IdleLimit = 2000;

/// In rising order of gravity.
enum class TTrouble { None, Silent, Error, BadLevel };

TTrouble TroubleOf(std::int32_t errorCode) {
    switch (errorCode) {
    case VUMO_OK:
        return TTrouble::None;
    case VUMO_SILENT:
        return TTrouble::Silent;
    case VUMO_BAD_BUS_LEVEL:
        return TTrouble::BadLevel;
    default:
        return TTrouble::Error;
    }
}

struct TSummary {
    bool AnyBus = false;
    bool Active = false;
    bool Error = false;
    bool DataError = false;
    TTrouble Worst = TTrouble::None;
    /// The name and the error of the first bus that has the worst trouble.
    std::string Culprit;

    void Add(const driver::TVumoBusStatus& bus, std::uint32_t now) {
        const auto code = bus.Record().ErrorCode;
        const bool isActive = bus.IdleTime(now) < IdleLimit;
        auto trouble = isActive ? TroubleOf(code) : TTrouble::None;
        AnyBus = true;
        Active |= isActive;
        Error |= trouble == TTrouble::Error;
        DataError |= code == VUMO_DATA_ERROR || code == VUMO_DOUBLE_ADDRESSED;

        // The writer may set the flag at any moment, so it is cleared only after it was seen set.
        if (auto& newShorted = bus.Record().SerialStatus.NewShorted; bus.IsSerial() && newShorted != 0) {
            newShorted = false;
            trouble = TTrouble::BadLevel;
        }
        if (trouble > Worst) {
            Worst = trouble;
            Culprit = bus.GetName() + ' ' + (code != VUMO_OK ? bus.Error() : driver::DescribeError(VUMO_BAD_BUS_LEVEL));
        }
    }

    [[nodiscard]] TLight Light() const {
        if (Worst >= TTrouble::Error) {
            return DataError ? TLight::RedDot : TLight::RedCross;
        }
        if (Active) {
            return Worst == TTrouble::Silent ? TLight::Yellow : TLight::Green;
        }
        return AnyBus ? TLight::Grey : TLight::Off;
    }
};

} // namespace

TTrayState TBusAlarms::Poll(std::span<const driver::TVumoApp> applications, std::uint32_t now) {
    TSummary buses;
    for (const auto& application : applications) {
        for (const auto& bus : application.ListedBuses()) {
            buses.Add(bus, now);
        }
    }

    TTrayState state{.Light = buses.Light(), .Hint = std::string(ApplicationTitle)};
    if (buses.Worst != TTrouble::None) {
        state.Hint += " - " + buses.Culprit;
    }
    if (buses.Worst == TTrouble::BadLevel || (buses.Error && !LastPollError)) {
        if (auto text = fmt::format("VUMO {}\r", buses.Culprit); text != HintShownText) {
            state.NewBalloon = HintShownText = std::move(text);
        }
    } else if (buses.Active && !buses.Error) {
        state.HideBalloon = std::exchange(HintShownText, std::nullopt).has_value();
    }
    LastPollError = buses.Error;
    return state;
}

} // namespace vumo::tray
