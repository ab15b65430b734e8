#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "workbench/app/commands/command.hpp"
#include "workbench/app/commands/desktop.hpp"
#include "workbench/app/doors/command_host.hpp"
#include "workbench/app/doors/peer_owner.hpp"

namespace vumo::studio {

/// What clients need to use the bus server.
struct VumoServerState {
    std::string server_address;
    std::string auth_token;
};

struct WorkbenchSetup {
    VumoServerState server;
    /// Where second starts reach this one.
    std::filesystem::path pipe;
    ResolvedCommand startup_command;
    /// Gets the outcome of the start-up command, on the workbench's thread.
    std::function<void(const CommandResult&)> report;
    std::chrono::milliseconds first_client_timeout = std::chrono::seconds(5);
    /// Connections to the pipe and to the command server that have not yet sent their request or their greeting, which
    /// a real client sends at once: at most this many at a time for each, and each for at most this long.
    ConnectionLimits waiting_connections = {.count = 16, .time = std::chrono::seconds(10)};
    /// The command server serves only clients of the workbench's own user.
    PeerOwner peer_owner = owner_of_loopback_peer;
};

/// Executes the commands of all three doors (start-up, command server, single-instance pipe) and decides when the
/// process ends, which it tells the desktop. It runs on a thread of its own from construction on.
class Workbench {
public:
    /// Throws when the pipe cannot be opened.
    Workbench(Desktop& desktop, WorkbenchSetup setup);
    ~Workbench();

private:
    class Core;
    std::unique_ptr<Core> core_;
};

} // namespace vumo::studio
