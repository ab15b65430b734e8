#pragma once

#include <optional>

#include "bus/async.hpp"
#include "bus/codec/bytes.hpp"
#include "bus/device.hpp"
#include "bus/error.hpp"

namespace vumo::bus {

/// What connects this computer to the bus: a central unit, or a serial interface, which has no firmware version.
struct CentralUnit {
    DeviceType device_type;
    std::optional<Version> firmware_version;

    bool operator==(const CentralUnit&) const = default;
};

/// A way onto the bus. It opens on first use and stays usable after every failure.
///
/// One operation at a time: the caller awaits each before it starts the next or disconnects.
class Transport {
public:
    Transport() = default;
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;
    virtual ~Transport() = default;

    /// Sends a whole telegram and gives back the reply, unchecked. When no reply is expected, silence is an empty
    /// reply instead of `Silent`. An empty message is never sent: it gives `FailedSending`.
    virtual Async<Result<Bytes>> send_message(ByteView message, bool expect_reply) = 0;

    virtual Async<Result<CentralUnit>> get_central_unit() = 0;

    /// Frees the port or the connection. The next operation opens it again.
    virtual void disconnect() = 0;
};

} // namespace vumo::bus
