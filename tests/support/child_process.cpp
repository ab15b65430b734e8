#include "tests/support/child_process.hpp"

#include <csignal>

#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"

namespace vumo::test {

ChildProcess::ChildProcess(const platform::Command& command)
    : process_(must(platform::Process::start(command, {.output = platform::Stream::Piped}))) {}

ChildProcess::~ChildProcess() {
    kill();
}

std::string ChildProcess::read_line() {
    auto line = process_.read_line(patience);
    if (!line) {
        throw std::runtime_error("The program printed no further line");
    }
    return *std::move(line);
}

int ChildProcess::wait() {
    if (!eventually([this] { return !is_running(); })) {
        throw std::runtime_error("The program did not end");
    }
    return process_.wait();
}

void ChildProcess::kill() {
    process_.send_signal(SIGKILL);
    process_.wait();
}

} // namespace vumo::test
