#pragma once

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace vumo::platform {

/// A copy of the test's process that does some work and ends without unwinding anything.
class Forked {
public:
    explicit Forked(const std::function<bool()>& work) : id_(::fork()) {
        if (id_ == 0) {
            ::_exit(work() ? 0 : 1);
        }
    }

    /// Waits until the work has called `freeze`; false when it ended instead.
    [[nodiscard]] bool frozen() const { return WIFSTOPPED(status(WUNTRACED)); }
    static bool freeze() { return std::raise(SIGSTOP) == 0; }

    void kill() const {
        ::kill(id_, SIGKILL);
        status(0);
    }

    [[nodiscard]] bool succeeds() const { return status(0) == 0; }

private:
    int status(int options) const {
        int result = -1;
        ::waitpid(id_, &result, options);
        return result;
    }

    pid_t id_;
};

} // namespace vumo::platform
