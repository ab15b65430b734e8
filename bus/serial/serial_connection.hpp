#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bus/io/clock.hpp"
#include "bus/serial/line.hpp"
#include "bus/serial/serial_port.hpp"
#include "bus/transport.hpp"

namespace vumo::bus {

struct SerialSettings {
    /// The device's path.
    std::string port_name;
    /// One of `baud_rates`.
    unsigned baud_rate = default_baud_rate;
    /// Replaces the time-out that follows from the baud rate.
    std::optional<Duration> reply_timeout;
    Clock clock = std::chrono::steady_clock::now;
};

/// The bus through a local serial port, with or without an echo of what is sent.
class SerialConnection final : public Transport {
public:
    using PortOpener = std::function<platform::Result<std::unique_ptr<SerialPort>>()>;

    /// Touches no port yet.
    SerialConnection(const Executor& executor, const SerialSettings& settings);
    SerialConnection(PortOpener open_port, SerialSettings settings);

    /// Every operation does this first. Any failure is `CentralUnreachable`, and the next call tries again; its
    /// reason is logged once for as long as it stays the same, and kept until the port opens.
    Result<void> get_or_open_port();

    /// Why the port could not be opened the last time, naming it: `Cannot lock /dev/ttyUSB0: Resource temporarily
    /// unavailable`. Empty while the port is open or has not been tried.
    [[nodiscard]] const std::string& open_failure() const { return open_failure_; }

    Async<Result<Bytes>> send_message(ByteView message, bool expect_reply) override;

    /// The kind of interface behind the port, once something behind it has answered; `Silent` when nothing did.
    Async<Result<CentralUnit>> get_central_unit() override;

    void disconnect() override;

private:
    Async<Result<Bytes>> exchange(ByteView message);
    Async<Result<Bytes>> read_reply(Instant line_drained);
    Async<Result<bool>> line_answers();
    std::unexpected<ErrorKind> port_failed(std::error_code error);

    PortOpener open_port_;
    SerialSettings settings_;
    Duration timeout_;
    std::unique_ptr<SerialPort> port_;
    std::string open_failure_;
    ReceiveBuffer received_;
    /// Whether a byte came back, echo included, since the last exchange began.
    bool heard_ = false;
};

} // namespace vumo::bus
