#include "platform/processes/stop_signals.hpp"

#include <array>
#include <atomic>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace vumo::platform {
namespace {

constexpr std::array stop_signals{SIGTERM, SIGINT, SIGHUP};

/// The handler's end of the pipe, for the life of the one object that owns it.
std::atomic<int> write_end_for_handler{-1};

void on_signal(int) {
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(write_end_for_handler.load(), &byte, 1);
}

/// What each signal did before; restored at the end.
std::array<struct sigaction, stop_signals.size()> previous_actions{};

/// A signal that was ignored when we started stays ignored, as `nohup` and a shell's background jobs want.
void catch_all() {
    struct sigaction action{};
    action.sa_handler = on_signal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < stop_signals.size(); ++i) {
        ::sigaction(stop_signals[i], nullptr, &previous_actions[i]);
        if (previous_actions[i].sa_handler != SIG_IGN) {
            ::sigaction(stop_signals[i], &action, nullptr);
        }
    }
}

void restore_all() {
    for (std::size_t i = 0; i < stop_signals.size(); ++i) {
        ::sigaction(stop_signals[i], &previous_actions[i], nullptr);
    }
}

} // namespace

Result<StopSignals> StopSignals::catch_signals() {
    if (write_end_for_handler.load() != -1) {
        throw std::logic_error("Only one StopSignals at a time");
    }
    std::array<int, 2> ends{};
    // Not blocking, so that neither a flood of signals stops the handler nor an empty pipe stops `clear`.
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return failure("create", "a pipe for the stop signals");
    }
    StopSignals caught{Descriptor(ends[0]), Descriptor(ends[1])};
    write_end_for_handler.store(ends[1]);
    catch_all();
    return caught;
}

StopSignals::~StopSignals() {
    if (write_end_) {
        restore_all();
        write_end_for_handler.store(-1);
    }
}

void StopSignals::clear() const {
    std::array<char, 16> bytes{};
    while (::read(read_end_.get(), bytes.data(), bytes.size()) > 0) {
    }
}

} // namespace vumo::platform
