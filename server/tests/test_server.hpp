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

    /// The text of a request with the token. `line` is method and path; each further header ends in "\r\n".
    std::string request(std::string_view line, std::string_view json = "", std::string_view headers = "") const {
        return fmt::format("{} HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Type: application/json\r\n"
                           "Content-Length: {}\r\n{}\r\n{}",
                           line, token.text(), json.size(), headers, json);
    }

    /// Sends the bytes on a new connection.
    Client send(std::string_view bytes) const {
        Client client{server_->port()};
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

private:
    std::atomic<bus::Instant> now_{};
    std::unique_ptr<Server> server_;
};

} // namespace vumo::server
