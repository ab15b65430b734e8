#include "simulator/links/net/net_link.hpp"

#include <array>
#include <cstdio>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <fmt/core.h>

#include "simulator/links/net/net_session.hpp"
#include "simulator/wire/net_message.hpp"

namespace vumo::sim {
namespace {

/// Long enough for the client that asked for the restart to get its answer and read the word back.
constexpr std::chrono::milliseconds restart_time{500};

/// Holds a free port, on every address, without listening on it. While the central unit is unplugged or moving,
/// nothing else on this machine can then be given its port.
std::uint16_t reserve_free_port(tcp::socket& reservation) {
    reservation.open(tcp::v4());
    keep_from_children(reservation.native_handle());
    reservation.set_option(tcp::socket::reuse_address{true});
    reservation.bind({asio::ip::address_v4::any(), 0});
    return reservation.local_endpoint().port();
}

/// Gives what did not fit into the socket's buffer, which is nearly always nothing. Awaiting even a write that is
/// done at once would cost a turn of the event loop.
ByteView write_at_once(tcp::socket& client, ByteView bytes) {
    boost::system::error_code left_to_the_awaited_write;
    return bytes.subspan(client.write_some(asio::buffer(bytes.data(), bytes.size()), left_to_the_awaited_write));
}

} // namespace

NetLink::NetLink(asio::io_context& io, SharedBus& bus, const IpAddress& address, std::uint16_t port, bool paced)
    : bus_(bus),
      paced_(paced),
      reservation_(io),
      server_(io, [this](tcp::socket& client) { return converse(client); }),
      port_(server_.listen({asio::ip::address_v4{address}, port != 0 ? port : reserve_free_port(reservation_)})) {
    if (bus_.get([](FieldBus& units) { return units.central().network_address(); }) != address) {
        follow_central_unit();
    }
}

void NetLink::follow_central_unit() {
    const auto address = bus_.get([](FieldBus& units) { return units.central().network_address(); });
    server_.stop_listening();
    if (!address) {
        server_.drop_clients();
        return;
    }
    server_.drop_clients_after(restart_time);
    const asio::ip::address_v4 ip{*address};
    if (!ip.is_loopback()) {
        return;
    }
    try {
        server_.listen({ip, port_});
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "The central unit is unreachable. {}\n", error.what());
    }
}

asio::awaitable<void> NetLink::converse(tcp::socket& client) {
    co_await asio::async_write(client, asio::buffer(bus::net_greeting), asio::use_awaitable);
    client.non_blocking(true);
    NetSession session{paced_};
    CommandAssembler assembler;
    asio::steady_timer timer{client.get_executor()};
    std::array<std::uint8_t, 512> buffer{};
    while (true) {
        const std::size_t count = co_await client.async_read_some(asio::buffer(buffer), asio::use_awaitable);
        for (const std::uint8_t byte : ByteView{buffer}.first(count)) {
            const auto command = assembler.take(byte);
            if (!command) {
                continue;
            }
            const NetResponse response = bus_.get([&](FieldBus& units) { return session.run(units, *command); });
            if (response.hang_up) {
                co_return;
            }
            if (response.delay > Duration::zero()) {
                timer.expires_after(response.delay);
                co_await timer.async_wait(asio::use_awaitable);
            }
            if (const ByteView rest = write_at_once(client, response.frame); !rest.empty()) {
                co_await asio::async_write(client, asio::buffer(rest.data(), rest.size()), asio::use_awaitable);
            }
        }
    }
}

} // namespace vumo::sim
