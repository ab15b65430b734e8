#pragma once

// The memory that the driver library shares with the tray program. Programs of different ages meet here, so no
// offset may ever change. Any process of the user can write anything into it: a reader trusts no field.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vumo::driver {

enum class EBusTypes : std::uint8_t { ESerialBus, ENetBus };
enum class EBaudrates : std::uint8_t { bd300, bd600, bd1200, bd2400, bd4800, bd9600, bd19200 };
/// The code of a record's rate counts the bus's rates, one more than `EBaudrates` names: 7 is 38400 baud.
inline constexpr std::array<std::int32_t, 8> RecordedBaudrates = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
enum class ECommFormats : std::uint8_t { f8e1, f8n1, f8o1 };

/// 0 is false and any other value true, which `bool` would not allow.
using ByteBool = std::uint8_t;

/// Windows-1252 text that ends at a NUL or at the end of its field.
template <std::size_t Size>
using TextField = std::array<char, Size>;

struct RCommunicationStatus {
    std::int32_t CommCount;
    std::uint32_t LastCommTime;
    std::uint32_t LastFailTime;
    std::int32_t CycleTime;
    /// When the present error began; 0 without one.
    std::uint32_t ErrorTime;
    /// How long the last communication took.
    std::int32_t ComPeriod;
    /// The pause before the last communication.
    std::int32_t TimeBetweenCom;
    std::int32_t Group;
    std::int32_t Address;
    /// 1 while a communication is under way, else 0.
    std::int32_t State;
};

struct RSerialPortSetup {
    TextField<32> CommPort;
    EBaudrates Baudrate;
    ECommFormats CommFormat;
    std::int32_t Repeats;
    std::int32_t Timeout;
};

struct RSerialPortStatus {
    /// Local time in days since 30 December 1899; 0 for never.
    alignas(8) double Shorted;
    /// Cleared by the tray program once it has reported the short circuit.
    ByteBool NewShorted;
};

struct RNetSetup {
    TextField<128> ServerAddress;
    std::int32_t PortNumber;
    std::int32_t NetTimeout;
};

struct RNetStatus {
    ByteBool Connected;
};

struct RVumoBusStatus {
    ByteBool Active;
    std::int32_t BusH;
    std::int32_t ErrorCode;
    std::int32_t ErrorModule;
    std::int32_t ErrorGroup;
    EBusTypes BusType;
    RCommunicationStatus Communication;
    RSerialPortSetup SerialSetup;
    RSerialPortStatus SerialStatus;
    RNetSetup NetSetup;
    RNetStatus NetStatus;
};

/// Bus records are numbered from 1.
inline constexpr int BusRecordCount = 100;

/// The tray program has never listed the last record, so the library leaves it unused.
inline constexpr int LastListedBusRecord = 99;

struct RVumoApp {
    std::uint32_t ProcID;
    TextField<128> AppName;
    TextField<512> AppPath;
    std::uint32_t StartTime;
    std::array<RVumoBusStatus, BusRecordCount> Busses;
};

/// Slots are numbered from 0. The table has room for one more, which nobody uses.
inline constexpr int SlotCount = 100;

struct RVumoStatus {
    /// 0 marks a free slot.
    std::array<std::uint32_t, SlotCount + 1> VumoAppProcIDs;
    /// Rises whenever an application or a bus comes or goes.
    std::int32_t UpdateCount;
    /// Rises whenever the user has saved the driver setup.
    std::int32_t ReInitCounter;
};

inline constexpr std::string_view ApplicationTableName = "VUMO_APP_MEM01";

[[nodiscard]] inline std::string StatusBlockName(int slot) {
    return "VUMO_APP_STATUS_V1_" + std::to_string(slot);
}

static_assert(std::endian::native == std::endian::little);

static_assert(sizeof(RVumoStatus) == 412);
static_assert(offsetof(RVumoStatus, UpdateCount) == 404);
static_assert(offsetof(RVumoStatus, ReInitCounter) == 408);

static_assert(sizeof(RVumoApp) == 27848);
static_assert(offsetof(RVumoApp, AppName) == 4);
static_assert(offsetof(RVumoApp, AppPath) == 132);
static_assert(offsetof(RVumoApp, StartTime) == 644);
static_assert(offsetof(RVumoApp, Busses) == 648);

static_assert(sizeof(RVumoBusStatus) == 272);
static_assert(offsetof(RVumoBusStatus, BusH) == 4);
static_assert(offsetof(RVumoBusStatus, ErrorCode) == 8);
static_assert(offsetof(RVumoBusStatus, ErrorModule) == 12);
static_assert(offsetof(RVumoBusStatus, ErrorGroup) == 16);
static_assert(offsetof(RVumoBusStatus, BusType) == 20);
static_assert(offsetof(RVumoBusStatus, Communication.CommCount) == 24);
static_assert(offsetof(RVumoBusStatus, Communication.LastCommTime) == 28);
static_assert(offsetof(RVumoBusStatus, Communication.LastFailTime) == 32);
static_assert(offsetof(RVumoBusStatus, Communication.CycleTime) == 36);
static_assert(offsetof(RVumoBusStatus, Communication.ErrorTime) == 40);
static_assert(offsetof(RVumoBusStatus, Communication.ComPeriod) == 44);
static_assert(offsetof(RVumoBusStatus, Communication.TimeBetweenCom) == 48);
static_assert(offsetof(RVumoBusStatus, Communication.Group) == 52);
static_assert(offsetof(RVumoBusStatus, Communication.Address) == 56);
static_assert(offsetof(RVumoBusStatus, Communication.State) == 60);
static_assert(offsetof(RVumoBusStatus, SerialSetup.CommPort) == 64);
static_assert(offsetof(RVumoBusStatus, SerialSetup.Baudrate) == 96);
static_assert(offsetof(RVumoBusStatus, SerialSetup.CommFormat) == 97);
static_assert(offsetof(RVumoBusStatus, SerialSetup.Repeats) == 100);
static_assert(offsetof(RVumoBusStatus, SerialSetup.Timeout) == 104);
static_assert(offsetof(RVumoBusStatus, SerialStatus.Shorted) == 112);
static_assert(offsetof(RVumoBusStatus, SerialStatus.NewShorted) == 120);
static_assert(offsetof(RVumoBusStatus, NetSetup.ServerAddress) == 128);
static_assert(offsetof(RVumoBusStatus, NetSetup.PortNumber) == 256);
static_assert(offsetof(RVumoBusStatus, NetSetup.NetTimeout) == 260);
static_assert(offsetof(RVumoBusStatus, NetStatus.Connected) == 264);

} // namespace vumo::driver
