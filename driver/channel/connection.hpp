#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "bus/address.hpp"
#include "bus/async.hpp"
#include "bus/error.hpp"
#include "bus/parameter.hpp"

namespace vumo::bus {
class NetTransport;
class SerialConnection;
} // namespace vumo::bus

namespace vumo::driver {

struct TNetTarget {
    std::string ServerAddress;
    std::int32_t PortNumber = 0;
    std::int32_t NetTimeout = 0;

    bool operator==(const TNetTarget&) const = default;
};

struct TSerialTarget {
    /// A device path, or a COM name (`platform::serial_device`).
    std::string CommPort;
    std::int32_t Baudrate = 0;
    /// 0 for the time-out that follows from the baud rate.
    std::int32_t Timeout = 0;

    bool operator==(const TSerialTarget&) const = default;
};

using TTarget = std::variant<TNetTarget, TSerialTarget>;

/// Whether the way to the bus has failed, rather than something on the bus.
[[nodiscard]] constexpr bool IsLinkFailure(bus::ErrorKind kind) {
    return kind == bus::ErrorKind::NetworkError || kind == bus::ErrorKind::CentralUnreachable;
}

/// Single bus operations that block until they end. After a failure the next one opens the way anew if need be.
class TConnection {
public:
    /// Opens nothing yet.
    [[nodiscard]] static std::unique_ptr<TConnection> To(const TTarget& target);
    /// Over the transport or the serial line that `net` or `line` makes on the executor that the connection runs on.
    /// Over the network only the transport's link and its check of the unit behind a new connection are used.
    [[nodiscard]] static std::unique_ptr<TConnection>
    OverNetwork(const std::function<std::unique_ptr<bus::NetTransport>(const bus::Executor&)>& net);
    [[nodiscard]] static std::unique_ptr<TConnection>
    OverSerial(const std::function<bus::SerialConnection(const bus::Executor&)>& line);

    virtual ~TConnection() = default;

    virtual bus::Result<void> Open() = 0;
    /// Why the last `Open` failed, where the system said more than its error kind: the port, as it was named, or the
    /// central unit's address, and the system's reason.
    [[nodiscard]] virtual std::string OpenFailure() const { return {}; }
    /// Whether the way to the bus stood after the last call: over the network, whether the last connection that was
    /// tried, also one made inside a call, was made and greeted as a central unit greets. Only then did a reply that
    /// could not be read come from a central unit.
    [[nodiscard]] virtual bool WayStands() const { return true; }
    virtual bus::Result<std::string> Enquire(bus::BusUnit unit) = 0;
    virtual bus::Result<bus::Word> Read(bus::BusUnit unit, bus::MemType memory, bus::ParamNumber parameter) = 0;
    virtual bus::Result<void> Write(bus::BusUnit unit, bus::MemType memory, bus::ParamNumber parameter,
                                    bus::Word value) = 0;
};

} // namespace vumo::driver
