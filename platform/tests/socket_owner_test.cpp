#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/descriptor.hpp"
#include "platform/socket_owner.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::platform {
namespace {

using testing::Optional;

TcpEndpoint endpoint(const std::string& address, std::uint16_t port) {
    TcpEndpoint endpoint{.port = port};
    const auto as_v6 = address.contains(':') ? address : "::ffff:" + address;
    ::inet_pton(AF_INET6, as_v6.c_str(), endpoint.address.data());
    return endpoint;
}

// As a little-endian machine lists them. The server at 127.0.0.1:40000 belongs to user 2000 and has clients on ports
// 50000 to 50003; the socket of the one on 50001 has closed.
constexpr std::string_view ipv4_table =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:9C40 00000000:0000 0A 00000000:00000000 00:00000000 00000000  2000        0 40254 1 0 100 0 0 10 "
    "0\n"
    "   1: 0100007F:9C40 0100007F:C350 01 00000000:00000000 00:00000000 00000000  2000        0 40255 1 0 20 4 30 10 "
    "-1\n"
    "   2: 0100007F:C350 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1000        0 40256 1 0 20 4 30 10 "
    "-1\n"
    "   3: 0100007F:C351 0100007F:9C40 06 00000000:00000000 03:00001770 00000000     0        0 0 3 0\n";
constexpr std::string_view ipv6_table =
    "  sl  local_address                         remote_address                        st tx_queue rx_queue tr "
    "tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0000000000000000FFFF00000100007F:C352 0000000000000000FFFF00000100007F:9C40 01 00000000:00000000 "
    "00:00000000 00000000  1001        0 50254 1 0 20 4 30 10 -1\n"
    "   1: 00000000000000000000000001000000:C353 00000000000000000000000001000000:9C40 01 00000000:00000000 "
    "00:00000000 00000000  1002        0 50255 1 0 20 4 30 10 -1\n";

TEST(SocketOwner, FindsTheSocketByBothOfItsEnds) {
    const test::TempFolder net;
    net.write("tcp", ipv4_table);
    net.write("tcp6", ipv6_table);
    const auto server = endpoint("127.0.0.1", 40000);
    const struct {
        TcpEndpoint local, remote;
        std::optional<UserId> owner;
    } cases[] = {
        {endpoint("127.0.0.1", 50000), server, 1000},
        {server, endpoint("127.0.0.1", 50000), 2000},
        {endpoint("127.0.0.2", 50000), server, std::nullopt},
        {endpoint("127.0.0.1", 50000), endpoint("127.0.0.1", 40001), std::nullopt},
        {endpoint("127.0.0.1", 50001), server, std::nullopt},
        {endpoint("127.0.0.1", 50002), server, 1001},
        {endpoint("::1", 50003), endpoint("::1", 40000), 1002},
    };
    for (const auto& [local, remote, owner] : cases) {
        EXPECT_EQ(tcp_socket_owner(local, remote, net.path()), owner) << local.port << " to " << remote.port;
    }
}

TEST(SocketOwner, AMachineWithoutIpv6StillFindsItsIpv4Sockets) {
    const test::TempFolder net;
    net.write("tcp", ipv4_table);
    EXPECT_THAT(tcp_socket_owner(endpoint("127.0.0.1", 50000), endpoint("127.0.0.1", 40000), net.path()),
                Optional(1000U));
    EXPECT_EQ(tcp_socket_owner(endpoint("127.0.0.1", 50000), endpoint("127.0.0.1", 40000), net / "gone"), std::nullopt);
}

TEST(SocketOwner, KnowsTheOwnerOfARealLoopbackConnection) {
    const Descriptor server(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(server.get(), reinterpret_cast<const sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(server.get(), 1), 0);
    ASSERT_EQ(::getsockname(server.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    const Descriptor client(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), length), 0);
    sockaddr_in client_address{};
    ASSERT_EQ(::getsockname(client.get(), reinterpret_cast<sockaddr*>(&client_address), &length), 0);

    EXPECT_THAT(tcp_socket_owner(endpoint("127.0.0.1", ntohs(client_address.sin_port)),
                                 endpoint("127.0.0.1", ntohs(address.sin_port))),
                Optional(effective_user()));
}

} // namespace
} // namespace vumo::platform
