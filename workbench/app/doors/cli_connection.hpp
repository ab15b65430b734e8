#pragma once

#include "bus/io/waiting_room.hpp"
#include "platform/processes/socket_owner.hpp"
#include "workbench/app/doors/command_host.hpp"
#include "workbench/app/doors/lines.hpp"

namespace vumo::studio {

/// The far end of a connection to the command server.
struct CliClient {
    /// Only for the log.
    std::string address;
    /// Nothing when it cannot be told.
    std::optional<platform::UserId> owner;
};

/// Serves one client of the command server, one line after the other, until either side ends the connection. A client
/// of another user than the workbench's is refused like one with a wrong greeting, since the replies carry the token.
/// Until its greeting is in, it waits in `waiting`.
Async<> handle_cli_connection(LineStream stream, CliClient client, std::string greeting, CommandHost& host,
                              bus::WaitingRoom waiting);

} // namespace vumo::studio
