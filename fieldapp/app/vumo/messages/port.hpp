#pragma once

#include <functional>
#include <string>

namespace vumo::field {

/// The way into a worker. It may be copied and called on any thread; the message is handled later on the worker's
/// own, in the order of sending, and is dropped when the worker has ended.
template <class Message>
using Port = std::function<void(Message)>;

/// An error that escaped from a worker's loop.
struct WorkerError {
    std::string error;
    /// Where it was caught: the stack itself has been unwound by then.
    std::string stackTrace;
};

} // namespace vumo::field
