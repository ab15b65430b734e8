#include "simulator/links/serial/serial_link.hpp"

#include <array>
#include <atomic>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <fmt/core.h>

#include "platform/processes/process.hpp"
#include "platform/serial/serial_ports.hpp"
#include "simulator/links/pacing.hpp"

namespace vumo::sim {
namespace {

using Moment = std::chrono::steady_clock::time_point;

std::filesystem::path new_link_path() {
    static std::atomic<int> adapters = 0;
    const auto folder = platform::virtual_ports_folder();
    if (!folder) {
        throw std::runtime_error{folder.error().message};
    }
    return *folder / fmt::format("simulator-{}-{}", platform::own_process_id(), ++adapters);
}

/// Sends each byte when it would have arrived, had the first one set out at `start`. As on a real line, what nobody
/// reads is lost.
asio::awaitable<void> send(asio::posix::stream_descriptor& port, ByteView bytes, Moment start, Duration byte_time) {
    asio::steady_timer timer{port.get_executor()};
    const std::size_t step = byte_time == Duration::zero() ? bytes.size() : 1;
    for (std::size_t sent = 0; sent < bytes.size(); sent += step) {
        const Moment due = start + byte_time * static_cast<int>(sent + 1);
        if (due > std::chrono::steady_clock::now()) {
            timer.expires_at(due);
            co_await timer.async_wait(asio::use_awaitable);
        }
        boost::system::error_code ignored;
        port.write_some(asio::buffer(&bytes[sent], step), ignored);
    }
}

} // namespace

SerialLink::SerialLink(asio::io_context& io, SharedBus& bus, bool echo, bool paced)
    : io_(io), bus_(bus), echo_(echo), paced_(paced), link_(new_link_path()) {
    set_plugged(true);
}

void SerialLink::set_plugged(bool plugged) {
    if (plugged == pty_.has_value()) {
        return;
    }
    if (plugged) {
        reserved_name_ = {};
        port_ = std::make_shared<Port>(io_, pty_.emplace(link_).release_master());
        port_->non_blocking(true);
        asio::co_spawn(io_, serve(port_), asio::detached);
    } else {
        std::exchange(port_, nullptr)->close();
        reserved_name_ = pty_->release_slave();
        pty_.reset();
    }
}

/// Ends with an exception when the port is closed.
asio::awaitable<void> SerialLink::serve(std::shared_ptr<Port> port) {
    TelegramAssembler assembler;
    std::array<std::uint8_t, 256> buffer{};
    while (true) {
        const std::size_t count = co_await port->async_read_some(asio::buffer(buffer), asio::use_awaitable);
        for (const std::uint8_t byte : ByteView{buffer}.first(count)) {
            if (auto telegram = assembler.take(byte); telegram && port->is_open()) {
                co_await answer(*port, std::move(*telegram));
            }
        }
    }
}

asio::awaitable<void> SerialLink::answer(Port& port, Bytes telegram) {
    const Moment start = std::chrono::steady_clock::now();
    const Duration byte_time = paced_ ? wire_time(1, pty_->baud_rate()) : Duration::zero();
    const auto [exchange, delay] = bus_.get(
        [&](FieldBus& units) { return std::pair{units.transmit(Link::Serial, telegram), units.faults.delay}; });
    // A garbled echo is the only way in which a serial client can learn of a failed send.
    const bool garbled = exchange.outcome == Outcome::FailedSend;
    if (garbled || (echo_ && exchange.outcome != Outcome::Shorted)) {
        telegram.back() ^= garbled ? 1 : 0;
        co_await send(port, telegram, start, byte_time);
    }
    const Moment sent = start + byte_time * static_cast<int>(telegram.size());
    co_await send(port, exchange.reply, sent + delay + exchange.lateness, byte_time);
}

} // namespace vumo::sim
