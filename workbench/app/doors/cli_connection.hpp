#pragma once

#include "workbench/app/doors/command_host.hpp"
#include "workbench/app/doors/lines.hpp"

namespace vumo::studio {

/// Serves one client of the command server, one line after the other, until either side ends the connection.
Async<> handle_cli_connection(LineStream stream, std::string peer, std::string greeting, CommandHost& host);

} // namespace vumo::studio
