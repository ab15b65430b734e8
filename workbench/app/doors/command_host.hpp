#pragma once

#include <chrono>
#include <cstddef>

#include "bus/async.hpp"
#include "workbench/app/commands/command.hpp"
#include "workbench/app/logs.hpp"

namespace vumo::studio {

using bus::Async;

/// How many connections that have not yet said what they want a door holds, and for how long.
struct ConnectionLimits {
    std::size_t count;
    std::chrono::milliseconds time;
};

/// The workbench as its doors see it. They all run on the one thread that it runs on.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    virtual Async<CommandResult> handle_cli_command(ResolvedCommand resolved) = 0;

    /// Ends the workbench with code 0 if no window is open and no command server runs.
    virtual void apply_exit_rule() = 0;
};

/// An exception fails the command alone, and its door answers as it answers any failed command.
inline Async<CommandResult> failing_alone(Async<CommandResult> command) {
    try {
        co_return co_await std::move(command);
    } catch (...) {
        co_return std::unexpected(log_failed_task("The command", std::current_exception()));
    }
}

} // namespace vumo::studio
