#include <array>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/processes/socket_owner.hpp"
#include "platform/storage/descriptor.hpp"

namespace vumo::platform {
namespace {

using testing::Optional;

TcpEndpoint endpoint(const std::string& address, std::uint16_t port) {
    TcpEndpoint endpoint{.port = port};
    const auto as_v6 = address.contains(':') ? address : "::ffff:" + address;
    ::inet_pton(AF_INET6, as_v6.c_str(), endpoint.address.data());
    return endpoint;
}

/// A connection over loopback: both ends' ports, and the sockets that keep it open.
struct Loopback {
    Descriptor server, client, accepted;
    std::uint16_t server_port = 0, client_port = 0;
};

Loopback connect_over_loopback() {
    Loopback connection{Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)),
                        Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), Descriptor()};
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(connection.server.get(), reinterpret_cast<const sockaddr*>(&address), length), 0);
    EXPECT_EQ(::listen(connection.server.get(), 1), 0);
    EXPECT_EQ(::getsockname(connection.server.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    connection.server_port = ntohs(address.sin_port);
    EXPECT_EQ(::connect(connection.client.get(), reinterpret_cast<const sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(connection.client.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    connection.client_port = ntohs(address.sin_port);
    connection.accepted = Descriptor(::accept4(connection.server.get(), nullptr, nullptr, SOCK_CLOEXEC));
    return connection;
}

TEST(SocketOwner, KnowsTheOwnerOfEitherEndOfARealLoopbackConnection) {
    const auto connection = connect_over_loopback();
    const auto client = endpoint("127.0.0.1", connection.client_port);
    const auto server = endpoint("127.0.0.1", connection.server_port);

    EXPECT_THAT(tcp_socket_owner(client, server), Optional(effective_user()));
    EXPECT_THAT(tcp_socket_owner(server, client), Optional(effective_user()));
}

TEST(SocketOwner, FindsNothingForEndsThatNoSocketHas) {
    const auto connection = connect_over_loopback();
    const auto client = endpoint("127.0.0.1", connection.client_port);
    const auto server = endpoint("127.0.0.1", connection.server_port);
    const auto elsewhere = endpoint("127.0.0.2", connection.client_port);

    EXPECT_EQ(tcp_socket_owner(elsewhere, server), std::nullopt);
    EXPECT_EQ(tcp_socket_owner(client, endpoint("127.0.0.1", connection.server_port + 1)), std::nullopt);
    EXPECT_EQ(tcp_socket_owner(endpoint("::1", connection.client_port), endpoint("::1", connection.server_port)),
              std::nullopt);
}

TEST(SocketOwner, KnowsTheProcessAtTheFarEndOfALocalSocket) {
    std::array<int, 2> pair{};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()), 0);
    const Descriptor first(pair[0]);
    const Descriptor second(pair[1]);
    EXPECT_THAT(local_socket_peer(first.get()), Optional(::getpid()));

    const Descriptor unconnected(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    EXPECT_EQ(local_socket_peer(unconnected.get()), std::nullopt);
}

} // namespace
} // namespace vumo::platform
