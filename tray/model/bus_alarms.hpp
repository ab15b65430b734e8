#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "driver/status/applications.hpp"

namespace vumo::tray {

enum class TLight { Off, Grey, Green, Yellow, RedCross, RedDot };

/// What the tray icon is to show after a poll.
struct TTrayState {
    TLight Light = TLight::Off;
    std::string Hint;
    /// A balloon to show now, in place of any that is up.
    std::optional<std::string> NewBalloon;
    bool HideBalloon = false;
};

/// Sums up all buses, and remembers enough from poll to poll to announce a trouble only once.
class TBusAlarms {
public:
    /// Clears `NewShorted` of each serial bus, since that is reported hereby. `now` is a value of `GetMsTick`.
    [[nodiscard]] TTrayState Poll(std::span<const driver::TVumoApp> applications, std::uint32_t now);

private:
    bool LastPollError = false;
    /// The text of the balloon that was shown last and has not been hidden.
    std::optional<std::string> HintShownText;
};

} // namespace vumo::tray
