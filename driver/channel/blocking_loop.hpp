#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "bus/async.hpp"

namespace vumo::driver {

/// Runs one operation at a time on the caller's thread, each in one run of the event loop.
///
/// Asio keeps the memory of finished coroutine frames and handlers for reuse by the thread that runs the loop, but
/// only until that run ends. A run for each step of an operation gave it all back to the allocator at every step; one
/// run for the whole operation reuses it from step to step, so an exchange that takes several requests, such as a
/// write and its read-back, is best given as one operation. The store cannot last from one call to the next without a
/// thread of the loop's own, and handing each call to such a thread and back costs two wake-ups of a thread, which
/// take far longer than the work that the store saves.
///
/// One coroutine serves all operations, and ends each run once it waits for the next, so that a run costs no
/// coroutine of its own.
class TBlockingLoop {
public:
    TBlockingLoop() {
        boost::asio::co_spawn(FContext, Serve(), boost::asio::detached);
        FContext.run();
    }

    [[nodiscard]] bus::Executor Executor() { return FContext.get_executor(); }

    /// Throws what the operation throws.
    template <class Value>
    Value Await(bus::Async<Value> operation) {
        std::optional<Value> result;
        FJob.emplace(Store(std::move(operation), result));
        // The coroutine goes on at once, up to its first wait. The run then also takes the handlers that the last
        // operation left behind, such as that of a timer that it called off, unless this one has already ended.
        FContext.restart();
        std::exchange(FResume, nullptr)();
        FContext.run();
        if (FFault) {
            std::rethrow_exception(std::exchange(FFault, nullptr));
        }
        return std::move(result).value();
    }

private:
    template <class Value>
    static bus::Async<> Store(bus::Async<Value> operation, std::optional<Value>& result) {
        result.emplace(co_await std::move(operation));
    }

    bus::Async<> Serve() {
        const auto park = [this](auto resume) {
            FResume = std::move(resume);
            // Ends the run once this handler returns. The coroutine keeps the loop from running out of work.
            FContext.stop();
        };
        while (true) {
            co_await boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&, void()>(
                park, boost::asio::use_awaitable);
            try {
                co_await std::move(*FJob);
            } catch (...) {
                FFault = std::current_exception();
            }
        }
    }

    boost::asio::io_context FContext{1};
    /// Set while the coroutine waits for a job. It owns the coroutine then, so it must go before the context does.
    std::move_only_function<void()> FResume;
    std::optional<bus::Async<>> FJob;
    std::exception_ptr FFault;
};

} // namespace vumo::driver
