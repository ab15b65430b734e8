#pragma once

#include <vector>

#include "driver/setup/property.hpp"
#include "driver/setup/storage.hpp"
#include "platform/settings/product_settings.hpp"

// The driver's setup. Times are milliseconds. driver/README.md says which values the library acts on.
namespace vumo::driver {

inline constexpr std::string_view SetupKey = R"(Software\VUMO\VUMO Driver 3.0)";

struct TCycleTimeAddress {
    std::int32_t GroupAdress = 0;
    std::int32_t StationAddress = 0;
    std::int32_t ParameterNr = 0;

    bool operator==(const TCycleTimeAddress&) const = default;
};

struct TGeneral {
    std::int32_t ShortedTimeout = 5000;
    std::int32_t ErrorTimeout = 1000;
    TCycleTimeAddress CycleTimeAddress;
    bool UseCompression = true;
};

struct TNetComm {
    std::int32_t NetTimeout = 2000;
    std::int32_t PortNumber = 1024;
    std::string ServerAddress = platform::product_setting("DefaultDriverServerAddress");
    bool CompatibleMode = false;
};

struct TSerialCommAdvanced {
    ECommFormats CommFormat = ECommFormats::f8e1;
    std::int32_t Repeats = 3;
    std::int32_t Timeout = 0;
    bool AutoEchoDetect = true;
};

struct TSerialComm {
    EBaudrates Baudrate = EBaudrates::bd4800;
    std::string CommPort = "COM1";
    TSerialCommAdvanced Advanced;
};

struct TVumoDefaults {
    TNetComm NetSetup;
    TSerialComm SerialSetup;
    TCommMode CommMode = TCommMode::Serial;
    std::int32_t CommDelay = 0;
};

struct TTrayIconSetup {
    bool Visible = true;
};

struct TVumoSetup {
    TGeneral General;
    TVumoDefaults DefaultDeviceSetup;
    bool UseDefaultSetup = false;
    TTrayIconSetup TrayIcon;

    /// Every value, bound to this object, in order of name.
    [[nodiscard]] std::vector<TProperty> Properties();

    /// A value that is missing has its default, and so has one that is invalid, which is also reported.
    [[nodiscard]] static TVumoSetup LoadFromRegistry(const TProblemHandler& onProblem);

    bool SaveInRegistry(const TProblemHandler& onProblem) const;

    /// Writes only what differs from `loaded` or is missing or unusable in the registry, and so spares what other
    /// programs wrote meanwhile.
    bool SaveChangesInRegistry(const TVumoSetup& loaded, const TProblemHandler& onProblem) const;
};

} // namespace vumo::driver
