// The real ports and sockets below the transports.

#include <array>
#include <filesystem>
#include <thread>

#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>

#include "bus/net/net_link.hpp"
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
using testing::StartsWith;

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

// A user who cannot reach a central unit needs the system's reason, and where something answered but did not greet,
// what it did instead. A connection that is made and greeted forgets the last failure.
TEST(Tcp, AFailedConnectionKeepsTheSystemsReason) {
    EventLoop loop;
    tcp::acceptor mute(loop.executor(), tcp::v4());
    mute.bind({boost::asio::ip::address_v4::loopback(), 0});
    const auto port = mute.local_endpoint().port();
    const auto at = fmt::format("127.0.0.1:{}", port);
    const auto reason = [&](NetLink& link) {
        EXPECT_FALSE(loop.run(link.open_bus_handle()));
        return link.connect_failure();
    };
    NetLink refused(loop.executor(), {.address = "127.0.0.1", .port = port, .timeout = 10ms});
    EXPECT_EQ(reason(refused), "Cannot connect to " + at + ": Connection refused");

    // A full backlog takes no further connection, which then cannot be made in time.
    mute.listen(0);
    NetLink not_greeted(loop.executor(), {.address = "127.0.0.1", .port = port, .timeout = 100ms});
    EXPECT_EQ(reason(not_greeted), "Connected to " + at + ", but no greeting came within 100 ms");
    NetLink not_taken(loop.executor(), {.address = "127.0.0.1", .port = port, .timeout = 100ms});
    EXPECT_EQ(reason(not_taken), "Cannot connect to " + at + ": no connection within 100 ms");

    NetLink nowhere(loop.executor(), {.address = "central.local", .port = port});
    EXPECT_EQ(reason(nowhere), R"(Cannot connect to "central.local": it is no IPv4 or IPv6 address, and host names )"
                               "are not looked up");
    NetLink ipv6(loop.executor(), {.address = "::1", .port = port, .timeout = 10ms});
    EXPECT_THAT(reason(ipv6), StartsWith(fmt::format("Cannot connect to [::1]:{}: ", port)));

    // Peers that answer otherwise, each served on a thread of its own.
    boost::asio::io_context elsewhere;
    tcp::acceptor peer(elsewhere, {boost::asio::ip::address_v4::loopback(), 0});
    const auto peer_at = fmt::format("127.0.0.1:{}", peer.local_endpoint().port());
    const auto answered = [&](std::string_view answer, bool closes) {
        std::thread serving([&] {
            auto socket = peer.accept();
            boost::asio::write(socket, boost::asio::buffer(answer));
            if (!closes) {
                std::array<char, 64> request{};
                boost::system::error_code ignored;
                socket.read_some(boost::asio::buffer(request), ignored);
            }
        });
        NetLink link(loop.executor(),
                     {.address = "127.0.0.1", .port = peer.local_endpoint().port(), .timeout = test::patience});
        auto failure = loop.run(link.open_bus_handle()) ? std::string("connected") : link.connect_failure();
        link.disconnect();
        serving.join();
        return failure;
    };
    EXPECT_EQ(answered("HTTP", false), "Connected to " + peer_at +
                                           ", but what answers there does not greet as a "
                                           "central unit does");
    EXPECT_EQ(answered("VU", true), "Connected to " + peer_at + ", but it closed the connection without a greeting");
}

} // namespace
} // namespace vumo::bus
