#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "server/api/http_message.hpp"
#include "server/api/upload.hpp"
#include "server/auth_token.hpp"
#include "server/handler/connection_address.hpp"

namespace vumo::server {

class State;

/// The request is a valid WebSocket handshake for the agent of this connection. Nobody has shown the token yet.
struct AgentUpgrade {
    ConnectionAddress connection;
};

/// What a route wants done with the client's connection.
using Reply = std::variant<Response, ProgressEventStream, AgentUpgrade>;

/// The HTTP API on plain values: cross-origin answers, the token check and the choice of the route.
class Api {
public:
    Api(State& state, const AuthToken& token) : state_(state), token_(token) {}

    /// How much of its body is worth reading once a request's head is known: none without the token.
    std::size_t body_limit(const Request& head) const;

    /// A failure inside a route costs only this request, which gets a 500. The headers that every answer carries are
    /// left to `cors::add_headers`.
    Async<Reply> handle(const Request& request) const;

private:
    bool is_authorized(const Request& request) const;

    State& state_;
    AuthToken token_;
};

} // namespace vumo::server
