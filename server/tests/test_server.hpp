#pragma once

#include <atomic>

#include <fmt/core.h>

#include "server/server.hpp"
#include "server/tests/client.hpp"

namespace vumo::server {

inline std::string serial_connection_path(std::string_view port_name) {
    std::string path = "/serial/";
    for (const char character : port_name) {
        path += character == '/' ? "%2F" : std::string{character};
    }
    return path;
}

/// The requests of a test to a bus server on loopback, which it opens with its token.
class ServerClient {
public:
    ServerClient(std::uint16_t port, std::string token) : port_(port), token_(std::move(token)) {}

    /// The text of a request with the token. `line` is method and path; each further header ends in "\r\n".
    std::string request(std::string_view line, std::string_view json = "", std::string_view headers = "") const {
        return fmt::format("{} HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Type: application/json\r\n"
                           "Content-Length: {}\r\n{}\r\n{}",
                           line, token_, json.size(), headers, json);
    }

    /// Sends the bytes on a new connection.
    Client send(std::string_view bytes) const {
        Client client{port_};
        client.send(bytes);
        return client;
    }

    /// Status and body of the answer, with a blank between them.
    std::string ask(std::string_view line, std::string_view json = "") const {
        const auto answer = send(request(line, json)).read_answer();
        return fmt::format("{} {}", answer.status, answer.body);
    }

    /// Asks for the agent's WebSocket, without the token.
    Client upgrade(std::string_view connection) const {
        return send(fmt::format("GET {}/agent HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\n"
                                "Connection: keep-alive, Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                                "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n",
                                connection));
    }

    const std::string& token() const { return token_; }

private:
    std::uint16_t port_;
    std::string token_;
};

/// A server for one test. Its clock stands still until the test moves it.
class TestServer {
public:
    explicit TestServer(ServerSettings settings = {}) {
        settings.clock = [this] { return now_.load(); };
        server_ = start_vumo_server("127.0.0.1", 0, token, settings).value();
    }

    const AuthToken token = AuthToken::random();

    Server* operator->() const { return server_.get(); }
    void advance(bus::Duration time) { now_ = now_.load() + time; }

    ServerClient client() const { return {server_->port(), token.text()}; }

    std::string request(std::string_view line, std::string_view json = "", std::string_view headers = "") const {
        return client().request(line, json, headers);
    }
    Client send(std::string_view bytes) const { return client().send(bytes); }
    std::string ask(std::string_view line, std::string_view json = "") const { return client().ask(line, json); }
    Client upgrade(std::string_view connection) const { return client().upgrade(connection); }

private:
    std::atomic<bus::Instant> now_{};
    std::unique_ptr<Server> server_;
};

} // namespace vumo::server
