#include "tray/model/grid_rows.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/core.h>

#include "driver/status/fields.hpp"
#include "platform/serial/port_names.hpp"
#include "platform/text.hpp"

namespace vumo::tray {
namespace {

using driver::TProperty;

bool IsTimeout(std::string_view name) {
    return name.contains("Timeout");
}

/// A record is written by any program of the user: a code that names no value is not shown as if it were one.
std::string ValueText(const TProperty& property) {
    auto text = property.Text();
    const auto choices = property.Choices();
    if (!choices.empty() && std::ranges::find(choices, text) == choices.end()) {
        return "unknown code " + text;
    }
    return text;
}

/// By its name where the setup's list of rates has one, and else by its number, which the list does not go up to.
std::string BaudrateText(driver::EBaudrates code) {
    const auto number = std::to_underlying(code);
    const TProperty named("Baudrate", &code);
    if (number < named.Choices().size()) {
        return named.Text();
    }
    if (number < driver::RecordedBaudrates.size()) {
        return std::to_string(driver::RecordedBaudrates.at(number));
    }
    return "unknown code " + std::to_string(number);
}

TGridRows RowsOf(const std::vector<TProperty>& properties) {
    TGridRows rows;
    for (const auto& property : properties) {
        const auto name = property.Name();
        const bool isTime = IsTimeout(name) || name == "CycleTime" || name == "ComPeriod" || name == "TimeBetweenCom";
        rows.push_back({.Path = std::string(property.Path()),
                        .Value = ValueText(property) + (isTime ? " ms" : ""),
                        .Choices = {property.Choices().begin(), property.Choices().end()}});
    }
    std::ranges::sort(rows, {}, &TGridRow::Path);
    return rows;
}

struct TRange {
    std::int32_t Least = 0;
    std::optional<std::int32_t> Most;
};

std::optional<TRange> RangeOf(std::string_view name) {
    if (name == "GroupAdress" || name == "StationAddress") {
        return TRange{0, 63};
    }
    if (name == "PortNumber") {
        return TRange{1024, std::numeric_limits<std::uint16_t>::max()};
    }
    // The driver opens no network bus that waits 0 ms for a reply.
    if (name == "NetTimeout") {
        return TRange{1};
    }
    if (name == "Repeats" || name == "ParameterNr" || IsTimeout(name)) {
        return TRange{0};
    }
    return std::nullopt;
}

/// Of a text that is more than a number, only the leading digits count, without their sign.
std::int32_t NumberForRangeCheck(std::string_view text) {
    if (const auto whole = driver::ParseInteger(text)) {
        return *whole;
    }
    text.remove_prefix(text.starts_with('-') ? 1 : 0);
    std::int32_t number = 0;
    std::from_chars(text.begin(), text.end(), number);
    return number;
}

} // namespace

TGridRows SetupRows(driver::TVumoSetup setup) {
    return RowsOf(setup.Properties());
}

TGridRows ApplicationRows(const driver::TVumoApp& application) {
    return {{"Application", application.Application()}, {"Path", application.Path()}};
}

TGridRows BusRows(const driver::TVumoBusStatus& bus, std::uint32_t now, const TDateFormat& formatDate) {
    auto record = bus.Record();
    const auto shortedAt = driver::ToLocalTime(record.SerialStatus.Shorted);
    auto shorted = shortedAt ? formatDate(*shortedAt) : "";
    auto name = bus.GetName();
    auto error = bus.Error();
    auto errorTime = DurationText(bus.ErrorTime(now));
    auto cycleTime = bus.CycleTime(now);
    bool connected = record.NetStatus.Connected != 0;
    auto baudrate = BaudrateText(record.SerialSetup.Baudrate);

    std::vector<TProperty> properties{
        {"Address", &record.Communication.Address},
        {"ComPeriod", &record.Communication.ComPeriod},
        {"Communications", &record.Communication.CommCount},
        {"CycleTime", &cycleTime},
        {"Error", &error},
        {"ErrorTime", &errorTime},
        {"Group", &record.Communication.Group},
        {"Shorted", &shorted},
        {"State", &record.Communication.State},
        {"TimeBetweenCom", &record.Communication.TimeBetweenCom},
    };
    if (bus.IsSerial()) {
        properties.emplace_back(R"(DeviceSetup\Baudrate)", &baudrate);
        properties.emplace_back(R"(DeviceSetup\CommFormat)", &record.SerialSetup.CommFormat);
        properties.emplace_back(R"(DeviceSetup\CommPort)", &name);
        properties.emplace_back(R"(DeviceSetup\Repeats)", &record.SerialSetup.Repeats);
        properties.emplace_back(R"(DeviceSetup\Timeout)", &record.SerialSetup.Timeout);
    } else {
        properties.emplace_back("Connected", &connected);
        properties.emplace_back(R"(DeviceStatus\NetTimeout)", &record.NetSetup.NetTimeout);
        properties.emplace_back(R"(DeviceStatus\PortNumber)", &record.NetSetup.PortNumber);
        properties.emplace_back(R"(DeviceStatus\ServerAddress)", &name);
    }
    return RowsOf(properties);
}

std::string DurationText(std::uint32_t milliseconds) {
    const auto seconds = milliseconds / 1000;
    const auto minutes = seconds / 60;
    const auto hours = minutes / 60;
    const auto days = hours / 24;
    return (days > 0 ? fmt::format("{} d ", days) : "") + (hours > 0 ? fmt::format("{} h ", hours % 24) : "") +
           (minutes > 0 ? fmt::format("{} m ", minutes % 60) : "") + fmt::format("{} s", seconds % 60);
}

std::expected<void, std::string> SetSetupValue(driver::TVumoSetup& setup, std::string_view path,
                                               std::string_view text) {
    const auto properties = setup.Properties();
    const auto& property = properties.at(std::ranges::find(properties, path, &TProperty::Path) - properties.begin());
    // Nor does it open a network bus on a port that TCP has not, or with no time to wait for a reply: a program that
    // leaves either to the setup would get only "Invalid call", and a bus that is open would keep its old one.
    if (const auto number = NumberForRangeCheck(platform::trim(text));
        property.Name() == "PortNumber" && number > std::numeric_limits<std::uint16_t>::max()) {
        return std::unexpected(fmt::format("Invalid value (allowed: {} - {}): {} is no network port.\nThe setup "
                                           "keeps {}, and buses that are open keep their ports.",
                                           RangeOf("PortNumber")->Least, std::numeric_limits<std::uint16_t>::max(),
                                           number, setup.DefaultDeviceSetup.NetSetup.PortNumber));
    } else if (property.Name() == "NetTimeout" && number == 0) {
        return std::unexpected(fmt::format("Invalid value (allowed: 1 - ): the driver opens no network bus that waits "
                                           "0 ms for a reply.\nThe setup keeps {} ms, and buses that are open keep "
                                           "theirs.",
                                           setup.DefaultDeviceSetup.NetSetup.NetTimeout));
    }
    if (const auto range = RangeOf(property.Name())) {
        const auto number = NumberForRangeCheck(platform::trim(text));
        if (number < range->Least || number > range->Most.value_or(number)) {
            return std::unexpected(fmt::format("Invalid value (allowed: {} - {})", range->Least,
                                               range->Most ? std::to_string(*range->Most) : ""));
        }
    }
    // The driver opens no bus on a name that names no port, and a bus that is open then stays on its port without a
    // word: such a name is refused here, where the user can be told.
    if (property.Name() == "CommPort" && !platform::serial_device(text)) {
        return std::unexpected(fmt::format(R"(Invalid value (allowed: COM1 and up, as COMn, COMn: or \\.\COMn, or a )"
                                           R"(device's path such as /dev/ttyUSB0): "{}" names no serial port.)"
                                           "\nThe setup keeps {}, and buses that are open keep their ports.",
                                           text, setup.DefaultDeviceSetup.SerialSetup.CommPort));
    }
    if (!property.SetText(text)) {
        return std::unexpected(std::string(driver::InvalidPropertyValue));
    }
    return {};
}

std::optional<std::string> StoredPortNameProblem(const driver::TVumoSetup& setup) {
    const auto& name = setup.DefaultDeviceSetup.SerialSetup.CommPort;
    if (platform::serial_device(name)) {
        return std::nullopt;
    }
    return fmt::format(R"(The stored CommPort "{}" names no serial port. The driver opens no bus on it, and buses )"
                       R"(that are open keep their ports: name a COM port (COM1, COM1: or \\.\COM1) or a device by )"
                       "its path (/dev/ttyUSB0).",
                       name);
}

std::vector<std::string> StoredNetSetupProblems(const driver::TVumoSetup& setup) {
    const auto& net = setup.DefaultDeviceSetup.NetSetup;
    std::vector<std::string> problems;
    if (!std::in_range<std::uint16_t>(net.PortNumber)) {
        problems.push_back(fmt::format("The stored PortNumber {} is no network port. The driver opens no network bus "
                                       "that leaves its port to the setup: give one of 1024 - 65535.",
                                       net.PortNumber));
    }
    if (net.NetTimeout <= 0) {
        problems.push_back(fmt::format("The stored NetTimeout of {} ms leaves no time for a reply. The driver opens no "
                                       "network bus that leaves its time-out to the setup: give 1 ms or more.",
                                       net.NetTimeout));
    }
    return problems;
}

} // namespace vumo::tray
