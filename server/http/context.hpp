#pragma once

#include <cstddef>

#include "server/auth_token.hpp"
#include "server/settings.hpp"
#include "server/state.hpp"

namespace vumo::server {

/// What the client connections of one server share. It is there whenever one of them runs.
struct ServerContext {
    AuthToken token;
    ServerSettings settings;
    State state;

    /// Requests that have been read and not yet answered.
    std::size_t open_requests = 0;
    bool is_stopping = false;
};

} // namespace vumo::server
