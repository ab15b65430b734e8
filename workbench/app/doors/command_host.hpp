#pragma once

#include "bus/async.hpp"
#include "workbench/app/commands/command.hpp"

namespace vumo::studio {

using bus::Async;

/// The workbench as its doors see it. They all run on the one thread that it runs on.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    virtual Async<CommandResult> handle_cli_command(ResolvedCommand resolved) = 0;

    /// Ends the workbench with code 0 if no window is open and no command server runs.
    virtual void apply_exit_rule() = 0;
};

} // namespace vumo::studio
