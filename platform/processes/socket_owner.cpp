#include "platform/processes/socket_owner.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/storage/descriptor.hpp"

namespace vumo::platform {
namespace {

/// The first twelve bytes of an IPv4 address in its IPv6-mapped form.
constexpr std::array<std::uint8_t, 12> ipv4_mapped_prefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

bool is_ipv4(const TcpEndpoint& endpoint) {
    return std::equal(ipv4_mapped_prefix.begin(), ipv4_mapped_prefix.end(), endpoint.address.begin());
}

/// Puts the address into the kernel's form for the family: four bytes for IPv4, sixteen for IPv6.
void copy_address(const TcpEndpoint& endpoint, bool as_ipv4, std::uint32_t (&into)[4]) {
    const auto* first = endpoint.address.data() + (as_ipv4 ? ipv4_mapped_prefix.size() : 0);
    std::memcpy(into, first, as_ipv4 ? 4 : endpoint.address.size());
}

struct DiagRequest {
    nlmsghdr header;
    inet_diag_req_v2 body;
};

} // namespace

UserId effective_user() {
    return ::geteuid();
}

std::optional<UserId> tcp_socket_owner(const TcpEndpoint& local, const TcpEndpoint& remote) {
    // The kernel is asked for the one socket with these two ends, however many others the machine has: a table of
    // them all can hold tens of thousands of closed connections on a busy machine.
    const Descriptor channel(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (!channel) {
        return std::nullopt;
    }
    const bool as_ipv4 = is_ipv4(local) && is_ipv4(remote);
    DiagRequest request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.body.sdiag_family = as_ipv4 ? AF_INET : AF_INET6;
    request.body.sdiag_protocol = IPPROTO_TCP;
    // A socket that has closed and waits out late packets has no owner any more.
    request.body.idiag_states = ~(1U << TCP_TIME_WAIT);
    request.body.id.idiag_sport = htons(local.port);
    request.body.id.idiag_dport = htons(remote.port);
    copy_address(local, as_ipv4, request.body.id.idiag_src);
    copy_address(remote, as_ipv4, request.body.id.idiag_dst);
    request.body.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

    sockaddr_nl kernel{.nl_family = AF_NETLINK, .nl_pad = 0, .nl_pid = 0, .nl_groups = 0};
    if (::sendto(channel.get(), &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&kernel),
                 sizeof kernel) != static_cast<ssize_t>(sizeof request)) {
        return std::nullopt;
    }
    alignas(nlmsghdr) std::array<char, 8192> reply{};
    const auto length = TEMP_FAILURE_RETRY(::recv(channel.get(), reply.data(), reply.size(), 0));
    if (length < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(inet_diag_msg)))) {
        return std::nullopt; // An error reply is shorter: no such socket.
    }
    const auto* header = reinterpret_cast<const nlmsghdr*>(reply.data());
    if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY || header->nlmsg_len > static_cast<std::uint32_t>(length)) {
        return std::nullopt;
    }
    const auto* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
    return found->idiag_uid;
}

std::optional<ProcessId> local_socket_peer(int descriptor) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.pid <= 0) {
        return std::nullopt;
    }
    return peer.pid;
}

} // namespace vumo::platform
