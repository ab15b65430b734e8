// The real ports and sockets below the transports.

#include <filesystem>

#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>

#include "bus/net/net_transport.hpp"
#include "bus/serial/serial_connection.hpp"
#include "bus/tests/support/event_loop.hpp"
#include "bus/tests/support/values.hpp"
#include "platform/storage/descriptor.hpp"
#include "platform/storage/files.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::bus {
namespace {

using namespace std::chrono_literals;
using boost::asio::ip::tcp;

const auto telegram = hex("C0 01 05 BC 3D");

/// A terminal with nothing behind it but the test.
class Pty {
public:
    Pty() { EXPECT_EQ(::unlockpt(far_end_.get()), 0); }

    std::string name() const { return ::ptsname(far_end_.get()); }

    /// Returns when the bytes can be read at the near end.
    void deliver(std::string_view bytes) const {
        ASSERT_TRUE(far_end_.write_all(bytes));
        const platform::Descriptor near_end(::open(name().c_str(), O_RDONLY | O_NOCTTY));
        pollfd readable{.fd = near_end.get(), .events = POLLIN};
        ASSERT_TRUE(test::eventually([&] { return ::poll(&readable, 1, 0) == 1; }));
    }

    speed_t speed() const {
        termios settings{};
        EXPECT_EQ(::tcgetattr(far_end_.get(), &settings), 0);
        return ::cfgetospeed(&settings);
    }

private:
    platform::Descriptor far_end_{::posix_openpt(O_RDWR | O_NOCTTY)};
};

TEST(SerialPort, WhatIsNoTerminalIsRefusedUntouched) {
    const test::TempFolder folder;
    const auto file = folder.path() / "notes";
    test::must(platform::save_file(file, "precious"));
    EventLoop loop;
    for (const auto& name : {file, folder.path(), folder.path() / "missing", std::filesystem::path("/dev/null")}) {
        SerialConnection serial(loop.executor(), {.port_name = name});
        EXPECT_EQ(loop.run(serial.send_message(telegram, false)), fail(ErrorKind::CentralUnreachable)) << name;
    }
    EXPECT_EQ(test::must(platform::read_file(file)), "precious");
}

TEST(SerialPort, BelongsToOneConnectionUntilThatLetsGo) {
    const Pty pty;
    EventLoop loop;
    SerialConnection first(loop.executor(), {.port_name = pty.name(), .baud_rate = 9600});
    SerialConnection second(loop.executor(), {.port_name = pty.name(), .baud_rate = 38400});
    ASSERT_TRUE(first.get_or_open_port());
    EXPECT_EQ(loop.run(second.send_message(telegram, true)), fail(ErrorKind::CentralUnreachable));
    EXPECT_EQ(pty.speed(), B9600);

    first.disconnect();
    EXPECT_EQ(loop.run(second.send_message(telegram, true)), fail(ErrorKind::Silent));
    EXPECT_EQ(pty.speed(), B38400);
}

TEST(SerialPort, BytesFromBeforeTheRequestAreNoReply) {
    const Pty pty;
    EventLoop loop;
    SerialConnection serial(loop.executor(), {.port_name = pty.name()});
    ASSERT_TRUE(serial.get_or_open_port());
    pty.deliver("1234\xBC\x79");
    EXPECT_EQ(loop.run(serial.send_message(telegram, true)), fail(ErrorKind::Silent));
}

TEST(SerialPort, TakesBytesRawEvenWhenTheTimeIsUp) {
    const Pty pty;
    EventLoop loop;
    const auto port = open_serial_port(loop.executor(), pty.name(), default_baud_rate).value();
    Bytes buffer(1);
    for (const auto byte : hex("03 0D 11 13 7F FF")) {
        pty.deliver(as_chars(Bytes{byte}));
        EXPECT_EQ(loop.run(port->read_some(buffer, 0s)), 1U);
        EXPECT_EQ(buffer.front(), byte);
    }
    EXPECT_EQ(loop.run(port->read_some(buffer, 0s)).error(), StreamError::TimeIsUp);
}

TEST(SerialPort, WriteThatNobodyTakesIsGivenUp) {
    const Pty pty;
    EventLoop loop;
    const auto port = open_serial_port(loop.executor(), pty.name(), default_baud_rate).value();
    EXPECT_EQ(loop.run(port->write(Bytes(1'000'000), 10ms)).error(), StreamError::TimeIsUp);
}

/// As when the server stops: the coroutine that owns the transport goes down with its event loop.
TEST(SerialPort, IsFreedWhenAnExchangeIsAbandoned) {
    const Pty pty;
    const SerialSettings settings{.port_name = pty.name(), .reply_timeout = 1h};
    const auto exchange = [&]() -> Async<> {
        SerialConnection serial(co_await boost::asio::this_coro::executor, settings);
        std::ignore = co_await serial.send_message(telegram, true);
    };
    EventLoop loop;
    SerialConnection successor(loop.executor(), settings);
    {
        boost::asio::io_context abandoned;
        boost::asio::co_spawn(abandoned, exchange, boost::asio::detached);
        abandoned.poll();
        EXPECT_FALSE(successor.get_or_open_port());
    }
    EXPECT_TRUE(successor.get_or_open_port());
}

TEST(Tcp, RefusalIsUnreachableAndAMuteListenerANetworkError) {
    EventLoop loop;
    tcp::acceptor peer(loop.executor(), tcp::v4());
    peer.bind({boost::asio::ip::address_v4::loopback(), 0});
    NetSettings settings{.address = "127.0.0.1", .port = peer.local_endpoint().port(), .timeout = test::patience};
    NetTransport refused(loop.executor(), settings);
    EXPECT_EQ(loop.run(refused.get_central_unit()), fail(ErrorKind::CentralUnreachable));

    peer.listen();
    settings.timeout = 10ms;
    NetTransport not_greeted(loop.executor(), settings);
    EXPECT_EQ(loop.run(not_greeted.get_central_unit()), fail(ErrorKind::NetworkError));

    NetTransport nowhere(loop.executor(), {.address = "no address"});
    EXPECT_EQ(loop.run(nowhere.get_central_unit()), fail(ErrorKind::CentralUnreachable));
}

} // namespace
} // namespace vumo::bus
