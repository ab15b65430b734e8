#pragma once

#include <string>

#include "server/agent/model.hpp"

namespace vumo::server {

/// The message in which clients get the whole model, with how far scanning and reading have come.
std::string agent_state_json(const AgentModel& model);

/// The first message to a client.
std::string initial_reply_json(ClientId id);

} // namespace vumo::server
