#pragma once

#include <utility>

#include <boost/asio/ip/tcp.hpp>

#include "server/http/context.hpp"

namespace vumo::server {

/// Answers one client's requests until it leaves, breaks the protocol, takes too long or turns into a WebSocket.
Async<> serve_http(boost::asio::ip::tcp::socket socket, ServerContext& context);

} // namespace vumo::server
