#pragma once

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "fieldapp/bus_client/io/async.hpp"
#include "fieldapp/bus_client/types/communication_error.hpp"
#include "fieldapp/bus_client/types/connection_config.hpp"

namespace vumo::field {

struct HttpRequest {
    /// Without the leading "/".
    std::string path;
    std::string method = "GET";
    /// JSON, or empty.
    std::string body;

    /// For the log. The token is no part of it.
    std::string describe() const;
};

/// What becomes of an exchange whose caller stops waiting before it has been sent.
enum class WhenLate {
    /// Nobody wants its answer any more, so it is not sent.
    dropped,
    /// It still goes out once the earlier exchanges have ended, as the release of a bus connection must.
    sent,
};

/// Authenticated access to the workbench's bus server, over one kept-alive HTTP connection. Exchanges run one at a
/// time, in the order in which they were asked for. Copies share the connection; all are used on one loop.
class VumoServerConnection {
public:
    explicit VumoServerConnection(ServerInfo server);

    const ServerInfo& server() const;

    /// The response's body, whatever its status. Failures are logged.
    ///
    /// The time limit covers the wait for earlier exchanges too. A request that has not been sent when it expires
    /// is dropped or sent later, as `whenLate` says; one that has been sent keeps its turn until the server answers.
    /// When a late exchange that is still sent ends, its outcome is logged, since its caller is no longer there.
    Async<std::expected<std::string, VumoServerError>> fetch(HttpRequest request,
                                                             std::optional<SteadyClock::duration> timeLimit = {},
                                                             WhenLate whenLate = WhenLate::dropped);

    Async<std::expected<std::vector<std::string>, VumoServerError>> getSerialPorts();

    /// Refuses new exchanges, waits until those that are to be sent however late have been answered, and then
    /// closes the connection, which fails an exchange that is still running.
    Async<> disconnect();

private:
    class Client;
    std::shared_ptr<Client> client_;
};

} // namespace vumo::field
