#pragma once

#include <string>

#include "platform/processes/process.hpp"

namespace vumo::test {

/// A program that a test has started and that does not outlive it. Its error stream is the test's own.
class ChildProcess {
public:
    explicit ChildProcess(const platform::Command& command);
    ~ChildProcess();

    [[nodiscard]] int id() const { return process_.id(); }
    [[nodiscard]] bool is_running() { return !process_.exit_code(); }

    /// The next line of its output. Throws when none comes.
    [[nodiscard]] std::string read_line();

    void send_signal(int signal) const { process_.send_signal(signal); }

    /// Its exit code. Throws when it does not end.
    int wait();

    /// Ends it without any chance to clean up.
    void kill();

private:
    platform::Process process_;
};

} // namespace vumo::test
