#pragma once

#include <filesystem>
#include <variant>

#include "platform/processes/instance_lock.hpp"
#include "workbench/app/doors/instance_messages.hpp"

namespace vumo::studio {

/// The right to be the user's one running workbench, and to listen at `pipe`.
struct RunningInstance {
    platform::InstanceLock lock;
    std::filesystem::path pipe;
};

/// Makes this process the running instance, or else hands the request to the one that is and waits for its answer, for
/// as long as that one keeps the connection. An instance gets the request once: without an answer, this process takes
/// its place if it has ended, and throws if it has not.
std::variant<RunningInstance, Response> claim_or_forward(const Request& request);

} // namespace vumo::studio
