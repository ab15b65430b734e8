#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bus/io/stream.hpp"
#include "bus/net/frame.hpp"

namespace vumo::bus {

struct NetSettings {
    /// An IPv4 or IPv6 address, without brackets.
    std::string address;
    std::uint16_t port = default_net_port;
    /// For each of connecting, the greeting, a write and a whole reply.
    Duration timeout = std::chrono::seconds(2);
    Clock clock = std::chrono::steady_clock::now;
};

/// The connection to a central unit: it numbers the requests, holds the bus handle and pairs each request with its
/// reply. It connects on first use. One exchange at a time.
class NetLink {
public:
    using Connector = std::function<Async<IoResult<std::unique_ptr<Stream>>>(Duration timeout)>;
    /// Asked on a new connection before a request that names a unit by an address found of the central unit is sent
    /// again there. It may talk through the link. False gives the request up with `UnknownCentralVumoAddr`.
    using ResendCheck = std::function<Async<Result<bool>>()>;

    NetLink(const Executor& executor, const NetSettings& settings);
    NetLink(Connector connect, NetSettings settings);

    /// Asks for a bus handle (command 01), connecting first if need be. Every command that needs one does this itself.
    Async<Result<void>> open_bus_handle();

    /// Sends a command and gives back the whole frame of its reply, unchecked. `fields` are those after the bus handle.
    ///
    /// A failed write is repeated once on a new connection. On a connection made during the exchange, also one made
    /// to ask for a bus handle, a request that names a unit first passes the resend check. A failed read is not, since
    /// the command may have been carried out; if the connection is broken, the next write finds out.
    Async<Result<Bytes>> send_and_await(NetCommand command, NetFields fields);

    /// As `send_and_await`, but gives the reply's data fields, or `VumoNetError` for a frame that is not valid.
    Async<Result<NetFields>> request(NetCommand command, NetFields fields = {});

    void disconnect();

    /// Why the last attempt to connect failed, naming the central unit's address and the system's reason:
    /// `Cannot connect to 10.0.0.5:1024: Connection refused`. Empty once a connection has been made, and before any.
    [[nodiscard]] const std::string& connect_failure() const { return connect_failure_; }

    void set_resend_check(ResendCheck check) { resend_check_ = std::move(check); }

    /// Counts the connections that have greeted, so that a user can tell when the unit behind it may have changed.
    std::uint64_t connections_opened() const { return connections_opened_; }
    /// Whether a connection is open, as far as can be told without sending anything: one that the central unit has
    /// closed is not, once its end has come in.
    bool is_connected();

private:
    struct Connection {
        std::unique_ptr<Stream> stream;
        ReceiveBuffer received;
        /// A read has met the end of the stream.
        bool peer_has_closed = false;
    };

    Async<Result<void>> connect_central();
    Async<Result<void>> read_greeting(Connection& connection);
    /// Takes what has come in on the connection without waiting, and so finds its end; false for a failure.
    static IoResult<void> look_for_end(Connection& connection);
    /// Connects and opens a bus handle where need be, and builds the frame. Where that or an earlier step of the
    /// exchange opened another connection than `checked_connection`, a request that names a unit passes the check.
    Async<Result<Bytes>> prepare_msg(NetCommand command, NetFields fields, std::uint64_t checked_connection);
    Async<Result<void>> write_frame(ByteView frame);
    Async<Result<Bytes>> read_reply(std::size_t data_fields);
    Async<Result<void>> refill(Connection& connection, Instant deadline);

    Connector connect_;
    NetSettings settings_;
    std::optional<Connection> connection_;
    std::optional<std::uint8_t> bus_handle_;
    std::string connect_failure_;
    std::uint8_t last_id_ = 0;
    std::uint64_t connections_opened_ = 0;
    ResendCheck resend_check_;
};

} // namespace vumo::bus
