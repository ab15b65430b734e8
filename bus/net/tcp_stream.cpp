#include "bus/net/tcp_stream.hpp"

#include <boost/asio/ip/tcp.hpp>

#include "bus/io/timed_device.hpp"

namespace vumo::bus {
namespace {

using boost::asio::ip::tcp;
using TimedSocket = TimedDevice<tcp::socket>;

class TcpStream final : public Stream {
public:
    explicit TcpStream(TimedSocket socket) : socket_(std::move(socket)) {}

    Async<IoResult<void>> write(ByteView bytes, Duration timeout) override { return socket_.write(bytes, timeout); }

    Async<IoResult<std::size_t>> read_some(std::span<std::uint8_t> buffer, Duration timeout) override {
        return socket_.read_some(buffer, timeout);
    }

    IoResult<std::size_t> read_arrived(std::span<std::uint8_t> buffer) override { return socket_.read_arrived(buffer); }

private:
    TimedSocket socket_;
};

} // namespace

Async<IoResult<std::unique_ptr<Stream>>> connect_tcp(Executor executor, std::string address, std::uint16_t port,
                                                     Duration timeout) {
    boost::system::error_code error;
    const tcp::endpoint endpoint(boost::asio::ip::make_address(address, error), port);
    if (error) {
        co_return std::unexpected(make_error_code(StreamError::NotAnAddress));
    }
    TimedSocket socket(executor);
    const auto alarm = socket.alarm_in(timeout);
    co_await socket.device().async_connect(endpoint, TimedSocket::awaiting(error));
    if (!error) {
        socket.device().set_option(tcp::no_delay(true), error);
    }
    if (!error) {
        socket.device().non_blocking(true, error);
    }
    if (error) {
        co_return TimedSocket::failure(error);
    }
    co_return std::make_unique<TcpStream>(std::move(socket));
}

} // namespace vumo::bus
