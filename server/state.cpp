#include "server/state.hpp"

#include "server/agent/agent.hpp"

namespace vumo::server {

State::State(bus::Executor executor, RunnerFactory make_runner, bus::Clock clock, bus::Duration agent_pause)
    : executor_(std::move(executor)),
      make_runner_(std::move(make_runner)),
      clock_(std::move(clock)),
      agent_pause_(agent_pause) {}

// A waiting task holds its requester, which holds the handler: without this they would keep each other alive.
State::~State() {
    for (const auto& [address, handler] : handlers_) {
        handler->end();
    }
}

VumoHandle State::get_or_create_bus_handle(const ConnectionAddress& address) {
    auto found = handlers_.find(address);
    if (found == handlers_.end() || found->second->has_ended()) {
        found = handlers_.insert_or_assign(address, std::make_shared<Handler>(executor_, make_runner_(address), clock_))
                    .first;
    }
    return VumoHandle{found->second};
}

std::shared_ptr<Agent> State::get_or_create_agent(const ConnectionAddress& address) {
    auto agent = agents_[address].lock();
    if (!agent || agent->has_ended()) {
        const bool over_serial = std::holds_alternative<SerialConnectionKey>(address);
        agent =
            std::make_shared<Agent>(executor_, get_or_create_bus_handle(address), agent_pause_, over_serial, clock_);
        agents_[address] = agent;
    }
    return agent;
}

} // namespace vumo::server
