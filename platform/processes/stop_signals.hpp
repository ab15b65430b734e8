#pragma once

#include "platform/result.hpp"
#include "platform/storage/descriptor.hpp"

namespace vumo::platform {

/// SIGTERM, SIGINT and SIGHUP, with which the desktop ends a session and a terminal or a service manager ends a
/// program, caught so that the program can end as its own exit does. A signal only makes the descriptor readable:
/// the program's event loop watches it and acts on its own thread. Before and after the object's life the signals
/// do what they did before, which is mostly to end the process at once; one that was ignored stays ignored. One at
/// a time.
class StopSignals {
public:
    [[nodiscard]] static Result<StopSignals> catch_signals();

    StopSignals(StopSignals&&) noexcept = default;
    StopSignals& operator=(StopSignals&&) = delete;
    ~StopSignals();

    /// Readable once a signal has come, until `clear`.
    [[nodiscard]] int descriptor() const { return read_end_.get(); }
    void clear() const;

private:
    StopSignals(Descriptor read_end, Descriptor write_end)
        : read_end_(std::move(read_end)), write_end_(std::move(write_end)) {}

    Descriptor read_end_;
    Descriptor write_end_;
};

} // namespace vumo::platform
