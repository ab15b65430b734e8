#include "workbench/app/doors/single_instance.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include "platform/processes/socket_owner.hpp"
#include "platform/storage/folders.hpp"
#include "workbench/app/doors/lines.hpp"

namespace vumo::studio {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using Socket = asio::local::stream_protocol::socket;

// An instance holds the lock but does not listen just before it starts to and while it ends, so a start keeps trying
// to reach it for a while rather than give up at once. Those moments are short, so the first tries come quickly; each
// pause then doubles up to half a second, so that an instance which holds the lock and never listens is asked some 65
// times in all rather than thousands.
constexpr auto first_pause = 10ms;
constexpr auto longest_pause = 500ms;
constexpr auto retry_period = 30s;

constexpr auto no_answer = "Failed to build the application: VUMO Studio is already running but did not answer";

template <typename Value>
Value required(platform::Result<Value> result) {
    if (!result) {
        throw std::runtime_error(result.error().message);
    }
    return *std::move(result);
}

std::optional<platform::InstanceLock> try_to_claim() {
    return required(platform::InstanceLock::try_acquire("vumo_studio"));
}

std::optional<Socket> connect(asio::io_context& context, const std::filesystem::path& pipe) {
    Socket socket(context);
    boost::system::error_code error;
    socket.connect(pipe.native(), error);
    return error ? std::nullopt : std::optional(std::move(socket));
}

/// The instance hung up with the request unread, as one does that ends before it gets to it.
struct LeftUnread {};
/// The instance has read the request but gave no answer, or none that can be read.
struct Unanswered {};

/// A request that has been read may have been carried out, so it goes only once. One that is left unread has not been.
std::variant<Response, LeftUnread, Unanswered> forward_to_running_instance(Socket& socket, const Request& request) {
    boost::system::error_code error;
    asio::write(socket, asio::buffer(write_request(request) + '\n'), error);
    if (error) {
        return LeftUnread{};
    }
    // An answer is a few lines of text; one that does not end is no answer.
    std::string line;
    asio::read_until(socket, asio::dynamic_buffer(line, longest_line), '\n', error);
    if (error == asio::error::connection_reset) {
        return LeftUnread{};
    }
    // The answer ends with a line feed or with the stream.
    auto response = !error || error == asio::error::eof ? read_response(line.substr(0, line.find('\n'))) : std::nullopt;
    if (!response) {
        return Unanswered{};
    }
    return *std::move(response);
}

} // namespace

std::variant<RunningInstance, Response> claim_or_forward(const Request& request) {
    const auto pipe = required(platform::runtime_folder()) / "vumo_studio.sock";
    asio::io_context context;
    // An instance that has left the request unread would do so again; one that came after it has not seen it.
    std::optional<platform::ProcessId> left_unread_by;
    auto pause = first_pause;
    for (auto waited = 0ms; waited < retry_period;) {
        if (auto lock = try_to_claim()) {
            return RunningInstance{*std::move(lock), pipe};
        }
        auto socket = connect(context, pipe);
        if (!socket) {
            std::this_thread::sleep_for(pause);
            waited += pause;
            pause = std::min(2 * pause, longest_pause);
            continue;
        }
        const auto instance = platform::local_socket_peer(socket->native_handle());
        if (left_unread_by && instance == left_unread_by) {
            break;
        }
        auto delivery = forward_to_running_instance(*socket, request);
        if (auto* response = std::get_if<Response>(&delivery)) {
            return *std::move(response);
        }
        if (std::holds_alternative<Unanswered>(delivery)) {
            // Perhaps it has ended since; then this start takes its place.
            if (auto lock = try_to_claim()) {
                return RunningInstance{*std::move(lock), pipe};
            }
            break;
        }
        if (!instance) {
            break;
        }
        left_unread_by = instance;
    }
    throw std::runtime_error(no_answer);
}

} // namespace vumo::studio
