#pragma once

#include <expected>

#include "server/api/api.hpp"
#include "server/api/request/path_template.hpp"

namespace vumo::server {

/// A request that has reached its route.
struct Call {
    const Request& request;
    const PathValues& path;
    State& state;

    /// The connection that the path names, or the answer that refuses it.
    std::expected<ConnectionAddress, Response> connection() const;

    /// Registers the connection, so a route asks for it only when nothing else can be wrong with the request.
    std::expected<VumoHandle, Response> bus_handle() const;
};

} // namespace vumo::server
