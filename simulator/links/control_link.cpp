#include "simulator/links/control_link.hpp"

#include <boost/asio/read_until.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include "simulator/control/commands.hpp"

namespace vumo::sim {
namespace {

constexpr std::size_t longest_line = 1 << 20;

} // namespace

ControlLink::ControlLink(asio::io_context& io, Simulator& simulator, std::uint16_t port)
    : simulator_(simulator),
      server_(io, [this](tcp::socket& client) { return converse(client); }),
      port_(server_.listen({asio::ip::address_v4::loopback(), port})) {}

asio::awaitable<void> ControlLink::converse(tcp::socket& client) {
    std::string input;
    while (true) {
        const std::size_t length = co_await asio::async_read_until(client, asio::dynamic_buffer(input, longest_line),
                                                                   '\n', asio::use_awaitable);
        const std::string reply = run_command(simulator_, std::string_view{input}.substr(0, length));
        input.erase(0, length);
        co_await asio::async_write(client, asio::buffer(reply), asio::use_awaitable);
    }
}

} // namespace vumo::sim
