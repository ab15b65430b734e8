#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "fieldapp/bus_client/types/connection_config.hpp"

namespace vumo::field {

/// Hands the workbench's server address and token, once the workbench link has reported them, to whoever needs them.
class VumoServerState {
public:
    using Receiver = std::function<void(const ServerInfo&)>;

    const std::optional<ServerInfo>& connection() const { return connection_; }

    void setConnection(const ServerInfo& server) {
        connection_ = server;
        for (const auto& receiver : std::exchange(waiting_, {})) {
            receiver(server);
        }
        for (const auto& receiver : std::exchange(waitingForNews_, {})) {
            receiver(server);
        }
    }

    /// Calls the receiver at once, or as soon as there is a connection.
    void getConnection(Receiver receiver) {
        if (connection_) {
            receiver(*connection_);
        } else {
            waiting_.push_back(std::move(receiver));
        }
    }

    /// Calls the receiver with the next connection that the link reports, even when it is the same as before.
    void getNextConnection(Receiver receiver) { waitingForNews_.push_back(std::move(receiver)); }

private:
    std::optional<ServerInfo> connection_;
    std::vector<Receiver> waiting_;
    std::vector<Receiver> waitingForNews_;
};

} // namespace vumo::field
