#include "workbench/app/doors/instance_pipe.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/log.hpp"
#include "workbench/app/cli/resolve.hpp"
#include "workbench/app/doors/instance_messages.hpp"
#include "workbench/app/doors/lines.hpp"
#include "workbench/app/logs.hpp"

namespace vumo::studio {
namespace {

namespace asio = boost::asio;
using Acceptor = asio::local::stream_protocol::acceptor;

constexpr platform::Logger logger{"vumo_studio_lib::single_instance"};

/// What makes accepting fail, such as a lack of descriptors, would otherwise fill the log at full speed.
constexpr std::chrono::milliseconds pause_after_failure{500};

Async<Response> answer(const Request& request, CommandHost& host) {
    const auto resolved = read_command(request.args, request.cwd);
    if (!resolved) {
        co_return std::unexpected(resolved.error().text);
    }
    co_return co_await host.handle_cli_command(*resolved);
}

Async<> handle_instance_request(LineStream stream, CommandHost& host, bus::WaitingRoom waiting) {
    std::optional<bus::WaitingRoom::Seat> seat;
    seat.emplace(waiting, [&stream] { stream.close(); });
    const auto line = co_await stream.read_line();
    seat.reset();
    const auto request = line && *line ? read_request(**line) : std::nullopt;
    if (request) {
        co_await stream.write_line(write_response(co_await failing_alone(answer(*request, host))));
        host.apply_exit_rule();
    }
}

Async<> accept_loop(Acceptor& acceptor, CommandHost& host, const bus::WaitingRoom& waiting) {
    for (;;) {
        auto [error, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
        if (error) {
            logger.error("Failed to accept local socket connection: {}", error.message());
            asio::steady_timer pause(acceptor.get_executor(), pause_after_failure);
            co_await pause.async_wait(asio::use_awaitable);
        } else {
            asio::co_spawn(acceptor.get_executor(),
                           handle_instance_request(LineStream(std::move(socket)), host, waiting),
                           ending_alone("A second start's request"));
        }
    }
}

/// What an earlier instance left there is no use to anyone.
Acceptor listening_at(const bus::Executor& executor, const std::filesystem::path& pipe) {
    std::filesystem::remove(pipe);
    return {executor, pipe.native()};
}

} // namespace

InstancePipe::InstancePipe(const bus::Executor& executor, const std::filesystem::path& pipe, ConnectionLimits waiting)
    : acceptor_(listening_at(executor, pipe)), waiting_(executor, waiting.count, waiting.time) {}

Async<> InstancePipe::serve(CommandHost& host) {
    return accept_loop(acceptor_, host, waiting_);
}

} // namespace vumo::studio
