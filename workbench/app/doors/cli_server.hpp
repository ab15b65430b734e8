#pragma once

#include <chrono>
#include <memory>

#include "workbench/app/doors/command_host.hpp"
#include "workbench/app/doors/peer_owner.hpp"

namespace vumo::studio {

/// Takes command lines over loopback TCP from clients of the workbench's own user that begin with the greeting, and
/// answers each with one line. It lives only while it is used: it ends when no client comes in time, and when its last
/// client leaves.
class CliServer {
public:
    CliServer(bus::Executor executor, CommandHost& host, std::chrono::milliseconds first_client_timeout,
              PeerOwner peer_owner, ConnectionLimits waiting);

    /// Starts it unless it runs already, and gives its address.
    std::expected<std::string, std::string> start();

    /// Takes no more clients; those that are connected are served on.
    void stop();

    bool is_running() const;

private:
    class Listener;

    bus::Executor executor_;
    CommandHost& host_;
    std::chrono::milliseconds first_client_timeout_;
    PeerOwner peer_owner_;
    ConnectionLimits waiting_;
    std::shared_ptr<Listener> listener_;
};

} // namespace vumo::studio
