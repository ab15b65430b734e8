#include "bus/serial/serial_connection.hpp"

#include <algorithm>
#include <filesystem>

#include "bus/io/traffic_log.hpp"
#include "bus/serial/interface_type.hpp"
#include "bus/telegram.hpp"

namespace vumo::bus {
namespace {

constexpr platform::Logger logger{"vumo::serial"};

/// The list names devices, but a port may be named by a link to one, as the stable names of USB adapters are.
auto find_listed(const std::vector<platform::SerialPortInfo>& ports, const std::string& port_name) {
    std::error_code error;
    const auto device = std::filesystem::canonical(port_name, error);
    return std::ranges::find_if(ports, [&](const platform::SerialPortInfo& listed) {
        return listed.name == port_name || (!error && listed.name == device.native());
    });
}

} // namespace

SerialConnection::SerialConnection(const Executor& executor, const SerialSettings& settings)
    : SerialConnection(std::bind_front(open_serial_port, executor, settings.port_name, settings.baud_rate), settings) {}

SerialConnection::SerialConnection(PortOpener open_port, SerialSettings settings)
    : open_port_(std::move(open_port)),
      settings_(std::move(settings)),
      timeout_(settings_.reply_timeout.value_or(reply_timeout(settings_.baud_rate))) {}

Result<void> SerialConnection::get_or_open_port() {
    if (!port_) {
        auto opened = open_port_();
        if (!opened) {
            // A port that stays unusable is tried at every call, and its reason would fill the log.
            if (opened.error().message != open_failure_) {
                open_failure_ = opened.error().message;
                logger.warn("{}", open_failure_);
            }
            return fail(ErrorKind::CentralUnreachable);
        }
        port_ = std::move(*opened);
        open_failure_.clear();
    }
    return {};
}

Async<Result<Bytes>> SerialConnection::send_message(ByteView message, bool expect_reply) {
    if (message.empty()) {
        co_return fail(ErrorKind::FailedSending);
    }
    if (const auto open = get_or_open_port(); !open) {
        co_return fail(open.error());
    }
    trace_bytes(logger, "Sending VUMO serial msg: ", message, message);
    auto reply = co_await exchange(message);
    if (reply) {
        trace_bytes(logger, "Recieved VUMO reply: ", message, *reply);
    } else if (reply.error() == ErrorKind::Silent && !expect_reply) {
        logger.trace("No VUMO reply");
        co_return Bytes{};
    }
    co_return reply;
}

Async<Result<CentralUnit>> SerialConnection::get_central_unit() {
    // The adapter may have been unplugged since the last exchange, and be back, perhaps under the same name.
    if (const auto alive = port_ ? port_->discard_buffers() : IoResult<void>{};
        !alive && is_device_gone(alive.error())) {
        disconnect();
    }
    if (const auto open = get_or_open_port(); !open) {
        co_return fail(open.error());
    }
    const auto ports = platform::list_serial_ports().value_or(std::vector<platform::SerialPortInfo>{});
    const auto port = find_listed(ports, settings_.port_name);
    if (port == ports.end()) {
        co_return fail(ErrorKind::CentralUnreachable);
    }
    // A port opens whether or not an adapter is plugged into it, and the port's data only guesses its kind.
    const auto answers = co_await line_answers();
    if (!answers) {
        co_return fail(answers.error());
    }
    if (!*answers) {
        co_return fail(ErrorKind::Silent);
    }
    co_return CentralUnit{.device_type = interface_type(*port)};
}

/// A type enquiry to every module. An adapter that echoes answers it by itself; without an echo, only modules can.
Async<Result<bool>> SerialConnection::line_answers() {
    const auto probe = frame_telegram_byte({.unit = ZeroShort{}}, enquiry_byte);
    heard_ = false;
    const auto answer = co_await send_message(probe, false);
    if (!heard_ && !answer) {
        co_return fail(answer.error());
    }
    co_return heard_;
}

void SerialConnection::disconnect() {
    port_.reset();
}

Async<Result<Bytes>> SerialConnection::exchange(ByteView message) {
    // No stale byte may be taken for part of the reply.
    received_.clear();
    heard_ = false;
    if (const auto discarded = port_->discard_buffers(); !discarded) {
        co_return port_failed(discarded.error());
    }
    if (const auto written = co_await port_->write(message, timeout_); !written) {
        co_return port_failed(written.error());
    }
    // Without flow control the bytes leave at the baud rate, and no module answers before the last has left.
    const auto line_drained = settings_.clock() + wire_time(message.size(), settings_.baud_rate);

    auto answer = co_await read_reply(line_drained);
    const bool is_echo = answer && answer->front() == message.front();
    if (!is_echo) {
        co_return answer;
    }
    if (!std::ranges::equal(*answer, message)) {
        co_return fail(ErrorKind::FailedSending);
    }
    co_return co_await read_reply(line_drained);
}

/// At least one byte, or `Silent`.
Async<Result<Bytes>> SerialConnection::read_reply(Instant line_drained) {
    Bytes reply;
    while (!is_complete_message(reply)) {
        if (!received_.empty()) {
            reply.push_back(received_.take());
            continue;
        }
        const auto still_sending = std::max(line_drained - settings_.clock(), Duration::zero());
        const auto refilled = co_await received_.refill(*port_, still_sending + timeout_);
        if (!refilled && refilled.error() == StreamError::TimeIsUp) {
            break;
        }
        if (!refilled) {
            co_return port_failed(refilled.error());
        }
    }
    if (reply.empty()) {
        co_return fail(ErrorKind::Silent);
    }
    heard_ = true;
    co_return reply;
}

/// A port whose adapter was unplugged stays dead even when the adapter is back, so it is closed.
std::unexpected<ErrorKind> SerialConnection::port_failed(std::error_code error) {
    if (is_device_gone(error)) {
        disconnect();
    }
    return fail(error_kind_from_serial(error));
}

} // namespace vumo::bus
