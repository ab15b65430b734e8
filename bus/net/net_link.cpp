#include "bus/net/net_link.hpp"

#include <fmt/core.h>

#include "bus/codec/numbers.hpp"
#include "bus/net/reply_reader.hpp"
#include "bus/net/tcp_stream.hpp"
#include "platform/log.hpp"

namespace vumo::bus {
namespace {

constexpr platform::Logger logger{"vumo::net"};

std::unexpected<ErrorKind> io_failed(std::error_code error) {
    if (error == StreamError::TimeIsUp) {
        logger.warn("Timeout when recieving VUMO Net response");
        return fail(ErrorKind::NetworkError);
    }
    return fail(error_kind_from_io(error));
}

auto milliseconds_of(Duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

std::string endpoint_text(const NetSettings& settings) {
    const bool ipv6 = settings.address.contains(':');
    return fmt::format("{}{}{}:{}", ipv6 ? "[" : "", settings.address, ipv6 ? "]" : "", settings.port);
}

std::string connect_failure_text(const NetSettings& settings, std::error_code error) {
    if (error == StreamError::NotAnAddress) {
        return fmt::format("Cannot connect to \"{}\": it is no IPv4 or IPv6 address, and host names are not looked up",
                           settings.address);
    }
    const auto reason = error == StreamError::TimeIsUp
                            ? fmt::format("no connection within {} ms", milliseconds_of(settings.timeout))
                            : error.message();
    return fmt::format("Cannot connect to {}: {}", endpoint_text(settings), reason);
}

/// Something accepted the connection, but no central unit greeted on it.
std::string greeting_failure_text(const NetSettings& settings, ErrorKind kind, bool peer_has_closed) {
    const auto what = [&]() -> std::string {
        if (kind == ErrorKind::VumoNetError) {
            return "what answers there does not greet as a central unit does";
        }
        if (peer_has_closed) {
            return "it closed the connection without a greeting";
        }
        if (kind == ErrorKind::CentralUnreachable) {
            return "the connection broke before a greeting came";
        }
        return fmt::format("no greeting came within {} ms", milliseconds_of(settings.timeout));
    };
    return fmt::format("Connected to {}, but {}", endpoint_text(settings), what());
}

} // namespace

NetLink::NetLink(const Executor& executor, const NetSettings& settings)
    : NetLink(std::bind_front(connect_tcp, executor, settings.address, settings.port), settings) {}

NetLink::NetLink(Connector connect, NetSettings settings)
    : connect_(std::move(connect)), settings_(std::move(settings)) {}

Async<Result<void>> NetLink::open_bus_handle() {
    const auto fields = co_await request(NetCommand::OpenBusHandle, {"1", "300"});
    if (!fields) {
        co_return fail(fields.error());
    }
    const auto handle = u8_from_decimal(fields->front());
    if (!handle) {
        co_return fail(ErrorKind::VumoNetError);
    }
    bus_handle_ = *handle;
    co_return Result<void>{};
}

Async<Result<Bytes>> NetLink::send_and_await(NetCommand command, NetFields fields) {
    const auto connection_at_start = connections_opened_;
    for (bool may_reconnect = true;; may_reconnect = false) {
        const auto frame = co_await prepare_msg(command, fields, connection_at_start);
        if (!frame) {
            co_return frame;
        }
        const auto written = co_await write_frame(*frame);
        if (written) {
            co_return co_await read_reply(reply_field_count(command));
        }
        if (!may_reconnect) {
            co_return fail(written.error());
        }
        if (const auto connected = co_await connect_central(); !connected) {
            co_return fail(connected.error());
        }
    }
}

Async<Result<NetFields>> NetLink::request(NetCommand command, NetFields fields) {
    const auto frame = co_await send_and_await(command, std::move(fields));
    if (!frame) {
        co_return fail(frame.error());
    }
    co_return or_fail(split_reply(*frame, reply_field_count(command)), ErrorKind::VumoNetError);
}

void NetLink::disconnect() {
    bus_handle_.reset();
    connection_.reset();
}

/// The old connection stays until a new one has greeted.
Async<Result<void>> NetLink::connect_central() {
    bus_handle_.reset();
    auto stream = co_await connect_(settings_.timeout);
    if (!stream) {
        connect_failure_ = connect_failure_text(settings_, stream.error());
        co_return io_failed(stream.error());
    }
    Connection connection{.stream = std::move(*stream)};
    const auto greeted = co_await read_greeting(connection);
    if (greeted) {
        connection_ = std::move(connection);
        connect_failure_.clear();
        ++connections_opened_;
    } else {
        connect_failure_ = greeting_failure_text(settings_, greeted.error(), connection.peer_has_closed);
    }
    co_return greeted;
}

Async<Result<void>> NetLink::read_greeting(Connection& connection) {
    const auto deadline = settings_.clock() + settings_.timeout;
    Bytes greeting;
    while (greeting.size() < net_greeting.size()) {
        if (!connection.received.empty()) {
            greeting.push_back(connection.received.take());
        } else if (const auto refilled = co_await refill(connection, deadline); !refilled) {
            co_return refilled;
        }
    }
    co_return as_chars(greeting) == net_greeting ? Result<void>{} : fail(ErrorKind::VumoNetError);
}

Async<Result<Bytes>> NetLink::prepare_msg(NetCommand command, NetFields fields, std::uint64_t checked_connection) {
    // A connection made during the exchange, to send the request again or to ask for a bus handle, may lead to
    // another unit at the same host and port, with another unit at the address that the request names. The check
    // talks through the link, and so may connect once more itself; so may asking for a handle after it.
    constexpr int most_checks = 3;
    for (int checks = 0;;) {
        if (!connection_) {
            if (const auto connected = co_await connect_central(); !connected) {
                co_return fail(connected.error());
            }
        }
        if (connections_opened_ != checked_connection && names_a_unit(command) && resend_check_) {
            if (++checks > most_checks) {
                co_return fail(ErrorKind::CentralUnreachable);
            }
            checked_connection = connections_opened_;
            const auto may_send = co_await resend_check_();
            if (!may_send) {
                co_return fail(may_send.error());
            }
            // The address that the request names is not known to be the central unit's there, which is found anew.
            if (!*may_send) {
                co_return fail(ErrorKind::UnknownCentralVumoAddr);
            }
            continue;
        }
        if (needs_bus_handle(command) && !bus_handle_) {
            // A request that must wait for a handle gives up its id, so a central unit sees 2 and 3 first.
            ++last_id_;
            if (const auto opened = co_await open_bus_handle(); !opened) {
                co_return fail(opened.error());
            }
            continue;
        }
        break;
    }
    if (needs_bus_handle(command)) {
        co_return build_net_request(command, ++last_id_, *bus_handle_, fields);
    }
    co_return build_net_request(command, ++last_id_, fields);
}

/// The system still takes a write on a connection that the central unit has closed, and only the reply fails. So that
/// not two operations fail, a connection whose end has been read is not written to again. Where the unit behind a
/// new connection is checked, its end is looked for before each write too: a request that finds the connection closed
/// before it went fails its write, and so goes again on a new connection. A request that went and whose reply was
/// lost is not sent again, since the unit may have acted on it. A link without that check does not look, lest a
/// request go unchecked to whatever unit answers on the new connection.
Async<Result<void>> NetLink::write_frame(ByteView frame) {
    if (const auto looked = resend_check_ ? look_for_end(*connection_) : IoResult<void>{}; !looked) {
        co_return io_failed(looked.error());
    }
    if (connection_->peer_has_closed) {
        co_return fail(ErrorKind::CentralUnreachable);
    }
    const auto written = co_await connection_->stream->write(frame, settings_.timeout);
    co_return written ? Result<void>{} : io_failed(written.error());
}

IoResult<void> NetLink::look_for_end(Connection& connection) {
    if (connection.peer_has_closed || !connection.received.empty()) {
        return {};
    }
    const auto arrived = connection.received.take_arrived(*connection.stream);
    if (!arrived && arrived.error() == StreamError::EndOfStream) {
        connection.peer_has_closed = true;
        return {};
    }
    return arrived;
}

bool NetLink::is_connected() {
    return connection_ && look_for_end(*connection_) && !connection_->peer_has_closed;
}

/// The reply to the last request. Replies that came too late for earlier ones do not extend the wait.
Async<Result<Bytes>> NetLink::read_reply(std::size_t data_fields) {
    const auto deadline = settings_.clock() + settings_.timeout;
    ReplyReader reader(last_id_, data_fields);
    while (true) {
        if (connection_->received.empty()) {
            if (const auto refilled = co_await refill(*connection_, deadline); !refilled) {
                co_return fail(refilled.error());
            }
        }
        switch (reader.feed(connection_->received.take())) {
        case ReplyReader::Step::NeedMore:
            break;
        case ReplyReader::Step::ForeignReply:
            logger.warn("Got response to VUMO Net msg: {} when recieving response to {}", reader.received_id(),
                        last_id_);
            break;
        case ReplyReader::Step::Complete:
            co_return std::move(reader).frame();
        case ReplyReader::Step::Interrupted:
            logger.warn("Got another response when reading response to msg: {}", last_id_);
            co_return fail(ErrorKind::VumoNetError);
        case ReplyReader::Step::Malformed:
            co_return fail(ErrorKind::VumoNetError);
        }
    }
}

Async<Result<void>> NetLink::refill(Connection& connection, Instant deadline) {
    const auto time_left = deadline - settings_.clock();
    if (time_left < Duration::zero()) {
        co_return io_failed(StreamError::TimeIsUp);
    }
    const auto refilled = co_await connection.received.refill(*connection.stream, time_left);
    if (!refilled && refilled.error() == StreamError::EndOfStream) {
        connection.peer_has_closed = true;
    }
    co_return refilled ? Result<void>{} : io_failed(refilled.error());
}

} // namespace vumo::bus
