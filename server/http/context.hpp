#pragma once

#include <cstddef>

#include "bus/io/waiting_room.hpp"
#include "server/auth_token.hpp"
#include "server/settings.hpp"
#include "server/state.hpp"

namespace vumo::server {

/// What the client connections of one server share. It is there whenever one of them runs.
struct ServerContext {
    AuthToken token;
    ServerSettings settings;
    State state;

    /// Connections until the head of their next request is in.
    bus::WaitingRoom waiting_room;

    /// Requests that have been read and not yet answered.
    std::size_t open_requests = 0;
    /// Connections, WebSockets among them.
    std::size_t open_connections = 0;
    bool is_stopping = false;
};

} // namespace vumo::server
