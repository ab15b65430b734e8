#pragma once

#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "server/http/context.hpp"

namespace vumo::server {

using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

/// Completes the WebSocket handshake and serves the client. Its first message must carry the token, and come before a
/// silent client is cut off; only then does it become a client of the connection's agent, whose states it gets for as
/// long as it answers pings.
Async<> run_agent_session(boost::asio::ip::tcp::socket socket, UpgradeRequest upgrade, ConnectionAddress connection,
                          ServerContext& context);

} // namespace vumo::server
