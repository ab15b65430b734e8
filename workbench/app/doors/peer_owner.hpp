#pragma once

#include <functional>
#include <optional>

#include "platform/processes/socket_owner.hpp"

namespace vumo::studio {

/// Who owns the socket at the far end of a loopback connection, found from its address and ours; nothing when that
/// cannot be told.
using PeerOwner =
    std::function<std::optional<platform::UserId>(const platform::TcpEndpoint& peer, const platform::TcpEndpoint& own)>;

inline std::optional<platform::UserId> owner_of_loopback_peer(const platform::TcpEndpoint& peer,
                                                              const platform::TcpEndpoint& own) {
    // The far end's socket is bound to the peer's address and connected to ours.
    return platform::tcp_socket_owner(peer, own);
}

} // namespace vumo::studio
