#include "fieldapp/app/vumo_studio/vumo_studio_connection.hpp"

#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include "fieldapp/app/vumo_studio/command_lines.hpp"
#include "fieldapp/bus_client/io/tcp.hpp"
#include "platform/log.hpp"
#include "platform/processes/process.hpp"
#include "platform/settings/product_settings.hpp"

namespace asio = boost::asio;

namespace vumo::field::link {
namespace {

constexpr platform::Logger logger{"field::link"};

/// Blocks, which is fine: without a workbench the link has nothing else to do.
StartLine startWorkbench(const Workbench& workbench) {
    using platform::Stream;
    auto process = platform::Process::start({.program = workbench.program, .arguments = {"server", "start"}},
                                            {.output = Stream::Piped, .errors = Stream::Discarded, .detached = true});
    if (!process) {
        throw std::runtime_error(process.error().message);
    }
    const auto line = process->read_line(workbench.startLimit);
    if (!line) {
        throw std::runtime_error("Failed to get VUMO Studio CLI server socket address");
    }
    return parseStartLine(*line);
}

} // namespace

struct VumoStudioConnection::Stream {
    TcpSocket socket;
    std::string received;
};

VumoStudioConnection::VumoStudioConnection(Workbench workbench, OnNewServer onNewServer)
    : workbench_(std::move(workbench)), onNewServer_(std::move(onNewServer)) {}

VumoStudioConnection::~VumoStudioConnection() = default;

Async<> VumoStudioConnection::connect() {
    const auto start = startWorkbench(workbench_);
    stream_ = std::make_unique<Stream>(TcpSocket(co_await asio::this_coro::executor), "");
    co_await connectTo(stream_->socket, start.commandServer);
    co_await writeLine(platform::product_setting("CommandGreeting"));
    // A workbench that was still running answers with the same server, whose windows are still open.
    if (std::exchange(server_, start.busServer) != start.busServer) {
        onNewServer_(*server_);
    }
}

Async<std::string> VumoStudioConnection::sendCommand(std::string line) {
    try {
        co_return co_await exchange(line);
    } catch (const boost::system::system_error& error) {
        logger.warn("Lost VUMO Studio ({}); starting it again", error.code().message());
    }
    co_await connect();
    co_return co_await exchange(line);
}

Async<> VumoStudioConnection::sendWithoutReply(std::string line) {
    try {
        co_await writeLine(line);
    } catch (const boost::system::system_error& error) {
        logger.warn("Could not send \"{}\" to VUMO Studio ({})", line, error.code().message());
    }
}

Async<> VumoStudioConnection::writeLine(std::string line) {
    line += '\n';
    co_await asio::async_write(stream_->socket, asio::buffer(line), asio::use_awaitable);
}

Async<std::string> VumoStudioConnection::exchange(const std::string& line) {
    co_await writeLine(line);
    auto& [socket, received] = *stream_;
    const auto length =
        co_await asio::async_read_until(socket, asio::dynamic_buffer(received), '\n', asio::use_awaitable);
    const std::string reply(platform::trim(std::string_view(received).substr(0, length)));
    received.erase(0, length);
    co_return reply;
}

} // namespace vumo::field::link
