#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/setup/vumo_setup.hpp"
#include "driver/status/applications.hpp"

/// What the two property grids show, and what the setup's grid accepts.
namespace vumo::tray {

struct TGridRow {
    /// Each element but the last is a row that opens: `DeviceSetup\Baudrate`.
    std::string Path;
    std::string Value;
    /// The values to choose from; empty where any text can be typed.
    std::vector<std::string> Choices;
};

using TGridRows = std::vector<TGridRow>;

/// Writes a date and time the way that the user is used to.
using TDateFormat = std::function<std::string(std::chrono::local_seconds)>;

[[nodiscard]] TGridRows SetupRows(driver::TVumoSetup setup);
[[nodiscard]] TGridRows ApplicationRows(const driver::TVumoApp& application);
[[nodiscard]] TGridRows BusRows(const driver::TVumoBusStatus& bus, std::uint32_t now, const TDateFormat& formatDate);

/// "1 d 2 h 0 m 5 s", without the leading units that are 0.
[[nodiscard]] std::string DurationText(std::uint32_t milliseconds);

/// Takes what the user typed into a row. A refusal gives the message, and leaves the setup as it was.
[[nodiscard]] std::expected<void, std::string> SetSetupValue(driver::TVumoSetup& setup, std::string_view path,
                                                             std::string_view text);

/// What to tell of a stored port name that the driver refuses, as one may come from an older setup or another writer.
[[nodiscard]] std::optional<std::string> StoredPortNameProblem(const driver::TVumoSetup& setup);

/// The same of a stored network port or time-out, one text for each.
[[nodiscard]] std::vector<std::string> StoredNetSetupProblems(const driver::TVumoSetup& setup);

} // namespace vumo::tray
