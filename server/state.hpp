#pragma once

#include <functional>
#include <map>
#include <memory>

#include "server/handler/connection_address.hpp"
#include "server/handler/handler.hpp"
#include "server/handler/vumo_handle.hpp"

namespace vumo::server {

class Agent;

/// The registries of bus connections and of their agents. Belongs to the server's thread, so it needs no locks.
class State {
public:
    using RunnerFactory = std::function<TaskRunner(const ConnectionAddress&)>;

    State(bus::Executor executor, RunnerFactory make_runner, bus::Clock clock, bus::Duration agent_pause);
    State(const State&) = delete;
    ~State();

    /// A connection's handler lasts from the first request that names it, unless it fails and is replaced.
    VumoHandle get_or_create_bus_handle(const ConnectionAddress& address);

    /// The connection's agent, or a new one if the last has ended.
    std::shared_ptr<Agent> get_or_create_agent(const ConnectionAddress& address);

private:
    bus::Executor executor_;
    RunnerFactory make_runner_;
    bus::Clock clock_;
    bus::Duration agent_pause_;
    std::map<ConnectionAddress, std::shared_ptr<Handler>> handlers_;
    std::map<ConnectionAddress, std::weak_ptr<Agent>> agents_;
};

} // namespace vumo::server
