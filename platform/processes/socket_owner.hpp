#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vumo::platform {

/// One end of a TCP connection. An IPv4 address is held in its IPv6-mapped form (::ffff:a.b.c.d), so that a socket
/// of either family compares alike.
struct TcpEndpoint {
    /// In network order.
    std::array<std::uint8_t, 16> address{};
    std::uint16_t port = 0;

    bool operator==(const TcpEndpoint&) const = default;
};

using UserId = std::uint32_t;
using ProcessId = std::int32_t;

/// The user whose rights this process uses.
[[nodiscard]] UserId effective_user();

/// The user who owns the socket of this machine that is bound to `local` and connected to `remote`: for the far end
/// of a loopback connection, `local` is the far end's address and `remote` our own. Nothing when no such socket is
/// found, or when the system no longer knows its owner.
[[nodiscard]] std::optional<UserId> tcp_socket_owner(const TcpEndpoint& local, const TcpEndpoint& remote);

/// The process that listens at the far end of a connected local socket. Nothing when the system cannot tell.
[[nodiscard]] std::optional<ProcessId> local_socket_peer(int descriptor);

} // namespace vumo::platform
