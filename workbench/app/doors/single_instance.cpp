#include "workbench/app/doors/single_instance.hpp"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include "platform/storage/folders.hpp"

namespace vumo::studio {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

// An instance holds the lock but gives no answer just before it listens and while it ends, so a start keeps trying.
constexpr auto retry_interval = 10ms;
constexpr auto retry_period = 30s;

template <typename Value>
Value required(platform::Result<Value> result) {
    if (!result) {
        throw std::runtime_error(result.error().message);
    }
    return *std::move(result);
}

std::optional<Response> forward_to_running_instance(const std::filesystem::path& pipe, const Request& request) {
    try {
        asio::io_context context;
        asio::local::stream_protocol::socket socket(context);
        socket.connect(pipe.native());
        asio::write(socket, asio::buffer(write_request(request) + '\n'));
        std::string line;
        asio::read_until(socket, asio::dynamic_buffer(line), '\n');
        return read_response(line);
    } catch (const boost::system::system_error&) {
        return std::nullopt;
    }
}

} // namespace

std::variant<RunningInstance, Response> claim_or_forward(const Request& request) {
    const auto pipe = required(platform::runtime_folder()) / "vumo_studio.sock";
    for (auto waited = 0ms; waited < retry_period; waited += retry_interval) {
        if (auto lock = required(platform::InstanceLock::try_acquire("vumo_studio"))) {
            return RunningInstance{*std::move(lock), pipe};
        }
        if (auto response = forward_to_running_instance(pipe, request)) {
            return *std::move(response);
        }
        std::this_thread::sleep_for(retry_interval);
    }
    throw std::runtime_error("VUMO Studio is already running but does not answer");
}

} // namespace vumo::studio
