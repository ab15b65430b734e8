#pragma once

#include <optional>
#include <variant>

#include "server/agent/model.hpp"
#include "server/agent/scheduler.hpp"
#include "server/handler/vumo_handle.hpp"

namespace vumo::server {

/// The stream has nothing left to do.
struct StreamExhausted {
    WorkStream stream;
};

using TaskResult = std::variant<ModuleProbe, DataPointUpdate, StreamExhausted>;

/// The error with which the task's request ended, if it made one and that failed.
std::optional<bus::ErrorKind> failure_of(const TaskResult& result);

/// One job of the stream: at most one request to the bus. The model is read now, and not while the task waits.
Async<TaskResult> make_task(WorkStream stream, const AgentModel& model, VumoHandle handle);

} // namespace vumo::server
