#pragma once

#include <memory>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

#include "simulator/links/serial/pty.hpp"
#include "simulator/links/shared_bus.hpp"

namespace vumo::sim {

namespace asio = boost::asio;

/// A serial adapter on the bus, with a pty as its port. Used on the simulator's thread only.
class SerialLink {
public:
    SerialLink(asio::io_context& io, SharedBus& bus, bool echo, bool paced);

    /// The device; empty while the adapter is unplugged.
    [[nodiscard]] std::string path() const { return pty_ ? pty_->path() : ""; }

    /// A name of the device that stays the same when the adapter is plugged in again. Any thread may ask.
    [[nodiscard]] const std::filesystem::path& link() const { return link_; }

    void set_plugged(bool plugged);
    void set_echo(bool echo) { echo_ = echo; }

private:
    using Port = asio::posix::stream_descriptor;

    asio::awaitable<void> serve(std::shared_ptr<Port> port);
    asio::awaitable<void> answer(Port& port, Bytes telegram);

    asio::io_context& io_;
    SharedBus& bus_;
    bool echo_;
    bool paced_;
    const std::filesystem::path link_;
    std::optional<Pty> pty_;
    /// Keeps an unplugged device's name taken, or a client that opens it again could reach another simulator.
    platform::Descriptor reserved_name_;
    std::shared_ptr<Port> port_;
};

} // namespace vumo::sim
