#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "workbench/app/commands/desktop.hpp"

namespace vumo::studio {

class WindowSet;

/// Shows windows on the main thread. Qt and the web engine start with the first window, so a workbench that only
/// serves the bus is small, starts at once and needs no display.
class MainThreadDesktop final : public Desktop {
public:
    /// Changes the environment, so no other thread may run yet.
    explicit MainThreadDesktop(std::string pages_url);

    /// Serves until `quit`, then removes every window without asking it, and gives the exit code.
    int run();

    bool open(WindowRequest request) override;
    void close(const std::string& label) override;
    void quit(int exit_code) override;

private:
    /// Gets null when there can be no windows: without a display, and after the end.
    using Task = std::function<void(WindowSet*)>;

    void post(Task task);
    void wake();
    bool wait_for_task();
    void run_windows();
    void run_tasks(WindowSet* windows);

    std::string pages_url_;
    std::mutex mutex_;
    std::condition_variable woken_;
    std::deque<Task> tasks_;
    std::optional<int> exit_code_;
    /// Set while Qt's event loop runs.
    std::function<void()> wake_event_loop_;
};

} // namespace vumo::studio
