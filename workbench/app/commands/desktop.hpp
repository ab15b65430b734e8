#pragma once

#include <functional>
#include <string>

#include "workbench/app/commands/window_config.hpp"

namespace vumo::studio {

struct WindowRequest {
    std::string label;
    WindowConfig config;
    /// Called once, on any thread, when a window that was built is gone.
    std::function<void()> on_closed;
};

/// Where windows are shown, and whose end is the process's. Every function may be called from any thread.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// Waits until the window is built, though not for its page. False when it cannot be built.
    virtual bool open(WindowRequest request) = 0;

    /// Asks the window to close as its close button would, so its page may refuse.
    virtual void close(const std::string& label) = 0;

    virtual void quit(int exit_code) = 0;
};

} // namespace vumo::studio
