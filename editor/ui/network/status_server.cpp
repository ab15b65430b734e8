#include "editor/ui/network/status_server.hpp"

#include <QObject>
#include <optional>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include "bus/io/waiting_room.hpp"

namespace vumo::editor {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

/// How long a reply may take to be taken.
constexpr std::chrono::seconds IdleTime{60};
/// Accepting fails at once, again and again, for as long as the process has no descriptors left.
constexpr std::chrono::milliseconds AcceptPause{100};

/// The server's end on the GUI thread. Destroying it drops the requests that wait for their text.
struct TReplySource : QObject {
    std::function<std::string()> Body;
};

/// Lives for as long as one of its handlers is pending.
class TConnection : public std::enable_shared_from_this<TConnection> {
public:
    TConnection(tcp::socket socket, TReplySource& source, bus::WaitingRoom room)
        : FStream(std::move(socket)), FSource(source), FRoom(std::move(room)) {}

    /// Until its request is in, the connection waits in the room, which may end it to make room or when its time is up.
    void ReadRequest() {
        FRequest = {};
        FStream.expires_never();
        FSeat.emplace(FRoom, [this] {
            beast::error_code ignored;
            FStream.socket().close(ignored);
        });
        http::async_read(FStream, FBuffer, FRequest, [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->FSeat.reset();
            if (!error) {
                self->HandleRequest();
            }
        });
    }

private:
    void HandleRequest() {
        FReply = {http::status::ok, FRequest.version()};
        FReply.keep_alive(FRequest.keep_alive());
        if (FRequest.method() != http::verb::get) {
            FReply.result(http::status::method_not_allowed);
            FReply.set(http::field::allow, "GET");
            SendReply({});
            return;
        }
        FReply.set(http::field::content_type, "application/json");
        const auto onGuiThread = [self = shared_from_this(), executor = FStream.get_executor()] {
            asio::post(executor, [self, body = self->FSource.Body()] { self->SendReply(body); });
        };
        QMetaObject::invokeMethod(&FSource, onGuiThread, Qt::QueuedConnection);
    }

    void SendReply(std::string body) {
        FReply.body() = std::move(body);
        FReply.prepare_payload();
        FStream.expires_after(IdleTime);
        http::async_write(FStream, FReply, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (!error && self->FReply.keep_alive()) {
                self->ReadRequest();
            }
        });
    }

    beast::tcp_stream FStream;
    TReplySource& FSource;
    const bus::WaitingRoom FRoom;
    std::optional<bus::WaitingRoom::Seat> FSeat;
    beast::flat_buffer FBuffer;
    http::request<http::string_body> FRequest;
    http::response<http::string_body> FReply;
};

} // namespace

class TStatusServer::TListener {
public:
    TListener(std::uint16_t port, std::function<std::string()> replyBody, TStatusLimits limits)
        : FAcceptor(FNetwork, {tcp::v4(), port}),
          FPort(FAcceptor.local_endpoint().port()),
          FRoom(FNetwork.get_executor(), limits.Connections, limits.RequestTime) {
        FSource.Body = std::move(replyBody);
        Accept();
        FThread = std::jthread([this] { FNetwork.run(); });
    }

    ~TListener() { FNetwork.stop(); }

    std::uint16_t Port() const { return FPort; }

private:
    void Accept() {
        FAcceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) {
                FPause.expires_after(AcceptPause);
                FPause.async_wait([this](beast::error_code) { Accept(); });
                return;
            }
            std::make_shared<TConnection>(std::move(socket), FSource, FRoom)->ReadRequest();
            Accept();
        });
    }

    // Destroyed from the bottom up: the thread ends before the source goes, and every socket before the context.
    asio::io_context FNetwork;
    tcp::acceptor FAcceptor;
    asio::steady_timer FPause{FNetwork};
    const std::uint16_t FPort;
    bus::WaitingRoom FRoom;
    TReplySource FSource;
    std::jthread FThread;
};

TStatusServer::TStatusServer(std::uint16_t port, std::function<std::string()> replyBody, TStatusLimits limits) {
    try {
        FListener = std::make_unique<TListener>(port, std::move(replyBody), limits);
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("The status server cannot open port " + std::to_string(port) + ": " +
                                 error.code().message());
    }
}

TStatusServer::~TStatusServer() = default;

std::uint16_t TStatusServer::Port() const {
    return FListener->Port();
}

} // namespace vumo::editor
