#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "server/auth_token.hpp"
#include "server/settings.hpp"

namespace vumo::server {

/// The log target of the one line that the server writes for each HTTP request.
inline constexpr std::string_view request_log_target = "vumo_server::request";

/// The running bus server. Everything that it does happens on one thread of its own; destroying it stops it.
class Server {
public:
    virtual ~Server() = default;

    /// Where it listens, such as "127.0.0.1:40123".
    virtual const std::string& address() const = 0;
    virtual std::uint16_t port() const = 0;

    /// Stops accepting, gives open requests a moment to finish, closes every bus connection and joins the thread.
    virtual void stop() = 0;
};

/// Binds `host` and `port` (0 lets the system choose) and serves at once. A failure is logged as well as returned.
///
///     auto server = start_vumo_server("127.0.0.1", 0, AuthToken::random());
std::expected<std::unique_ptr<Server>, std::error_code> start_vumo_server(const std::string& host, std::uint16_t port,
                                                                          const AuthToken& token,
                                                                          const ServerSettings& settings = {});

} // namespace vumo::server
