#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "bus/async.hpp"
#include "server/handler/result_cache.hpp"

namespace vumo::server {

using bus::Async;

/// What came of one task for the cache.
struct TaskOutcome {
    std::optional<bus::CacheUpdate> update;
    /// Another unit was found behind the connection than before, so that nothing read of the units before stands.
    bool other_units = false;
};

/// Owns a transport and carries one task out on it. Only a network runner is ever given a central unit's task.
using TaskRunner = std::move_only_function<Async<TaskOutcome>(bus::NetTask, const ResultCache&)>;

/// Serves one bus connection: tasks reach the bus one at a time and in order, and a read whose result is at hand is
/// answered at once, also while another task has the bus, unless a write that came before it may change what it
/// reads. Belongs to the server's thread.
class Handler : public std::enable_shared_from_this<Handler> {
public:
    /// How old a result may be for a task that has just arrived, and for one that has had to wait.
    static constexpr auto max_age_on_arrival = std::chrono::milliseconds(250);
    static constexpr auto max_age_after_waiting = std::chrono::seconds(5);

    Handler(bus::Executor executor, TaskRunner run_task, bus::Clock clock);

    /// A task's `tx` must not call back into the handler. A handler that has ended drops the task unanswered.
    void submit(bus::NetTask task);

    /// Drops the waiting tasks, and the transport as soon as it is idle. An exception in a task does this too.
    void end();
    bool has_ended() const { return ended_; }

    /// How many tasks have been given to the transport so far.
    std::size_t operations_started() const { return operations_started_; }

private:
    Async<> run_handler();
    void serve_waiting_tasks();
    /// Whether a task that goes to the bus before `read` may change what it reads.
    bool waits_for_a_write(const bus::NetTask& read) const;
    void log_queue() const;

    bus::Executor executor_;
    TaskRunner run_task_;
    bus::Clock clock_;
    ResultCache cache_;
    std::deque<bus::NetTask> queue_;
    /// What the task that has the bus may change; none while it has none.
    std::optional<CacheChanges> running_changes_;
    std::size_t operations_started_ = 0;
    bool running_ = false;
    bool ended_ = false;
};

} // namespace vumo::server
