#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

namespace vumo::field {

/// A coroutine that starts when it is awaited. What it takes by reference must last until it ends.
template <class Value = void>
using Async = boost::asio::awaitable<Value>;

using SteadyClock = std::chrono::steady_clock;

/// Lets the loop run for so long, and for at least one turn.
Async<> sleepFor(SteadyClock::duration duration);

/// Starts a coroutine beside the calling one. It must not throw.
void spawn(const boost::asio::any_io_executor& executor, Async<> task);

/// Wakes the coroutines of one loop that wait on it. It remembers nothing, so wait in a loop that tests a condition.
class Signal {
public:
    Async<> wait(SteadyClock::time_point deadline = SteadyClock::time_point::max());
    void fire();

private:
    struct Waiter;
    std::vector<std::weak_ptr<Waiter>> waiters_;
};

} // namespace vumo::field
