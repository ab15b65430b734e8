#pragma once

#include <expected>
#include <string>
#include <vector>

#include "fieldapp/app/vumo/messages/responses.hpp"

namespace vumo::field {

/// Starts the controller's workers. `ThreadedWorkers` is the real thing; tests may play the workers themselves.
class Workers {
public:
    using SerialPorts = std::expected<std::vector<std::string>, VumoServerError>;

    virtual ~Workers() = default;

    /// Starts the workbench link, once in a run, and returns its request port.
    virtual Port<link::VumoStudioRequest> startLink(Port<link::VumoStudioResponse> replyPort) = 0;

    /// Starts the bus worker of one connection attempt.
    virtual void startBusWorker(VumoLoopConfig config) = 0;

    /// Asks the workbench's server, over a connection that the bus workers do not use.
    virtual void getSerialPorts(ServerInfo server, Port<SerialPorts> replyPort) = 0;
};

} // namespace vumo::field
