#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "fieldapp/app/vumo/messages/port.hpp"
#include "fieldapp/bus_client/io/async.hpp"

namespace vumo::field {

/// A thread with an event loop of its own. All of a worker's coroutines and message handlers run on it, so they
/// need no locks. When the loop ends, whatever is suspended is destroyed without being resumed.
class WorkerLoop {
public:
    WorkerLoop();
    /// Ends the loop and waits for its thread.
    ~WorkerLoop();

    /// Starts the thread. `main` owns the worker's state and is kept until the loop ends, at the latest when it
    /// returns. It must not throw.
    void start(std::function<Async<>()> main);

    /// Runs a coroutine beside `main`. For use on the loop; the coroutine must not throw.
    void spawn(Async<> task);

    /// The handler runs on the loop. The port may outlive it.
    template <class Message>
    Port<Message> openPort(std::function<void(Message)> handler) {
        return [shared = shared_, handler = std::move(handler)](Message message) {
            post(*shared, std::bind_front(handler, std::move(message)));
        };
    }

    /// Nothing runs after the current handler.
    void end();

    bool hasEnded() const;
    void waitUntilEnded(SteadyClock::time_point deadline) const;

private:
    struct Shared;

    static void post(Shared& shared, std::function<void()> task);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace vumo::field
