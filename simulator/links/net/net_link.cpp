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

} // namespace

NetLink::NetLink(asio::io_context& io, SharedBus& bus, const IpAddress& address, std::uint16_t port, bool paced)
    : bus_(bus),
      paced_(paced),
      server_(io, [this](tcp::socket& client) { return converse(client); }),
      port_(server_.listen({asio::ip::address_v4{address}, port})) {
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
    } catch (const boost::system::system_error& error) {
        fmt::print(stderr, "The central unit cannot listen on {}:{}: {}\n", ip.to_string(), port_, error.what());
    }
}

asio::awaitable<void> NetLink::converse(tcp::socket& client) {
    co_await asio::async_write(client, asio::buffer(bus::net_greeting), asio::use_awaitable);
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
            co_await asio::async_write(client, asio::buffer(response.frame), asio::use_awaitable);
        }
    }
}

} // namespace vumo::sim
