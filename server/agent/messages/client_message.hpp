#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include "server/agent/data_point.hpp"

namespace vumo::server {

struct Authenticate {
    std::string token;
};

struct SetActiveDataPoints {
    DataPoints active_data_points;
};

using AuthOrAgentCommand = std::variant<Authenticate, SetActiveDataPoints>;

/// Reads one text frame of a client. The error never quotes the frame, which may hold the token.
std::expected<AuthOrAgentCommand, std::string> deserialize_auth_or_agent_command(std::string_view text);

} // namespace vumo::server
