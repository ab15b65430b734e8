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

/// Runs one operation at a time on the caller's thread.
///
/// One coroutine serves them all and is resumed directly. A new one for each operation would cost a further turn of
/// the event loop, for each of the thousands of words of a download.
class TBlockingLoop {
public:
    TBlockingLoop() {
        boost::asio::co_spawn(FContext, Serve(), boost::asio::detached);
        RunUntilIdle();
    }

    [[nodiscard]] bus::Executor Executor() { return FContext.get_executor(); }

    /// Throws what the operation throws.
    template <class Value>
    Value Await(bus::Async<Value> operation) {
        std::optional<Value> result;
        FJob.emplace(Store(std::move(operation), result));
        std::exchange(FResume, nullptr)();
        RunUntilIdle();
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
        const auto park = [this](auto resume) { FResume = std::move(resume); };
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

    void RunUntilIdle() {
        while (!FResume && FContext.run_one() != 0) {
        }
    }

    boost::asio::io_context FContext{1};
    /// Set while the coroutine waits for a job. It owns the coroutine then, so it must go before the context does.
    std::move_only_function<void()> FResume;
    std::optional<bus::Async<>> FJob;
    std::exception_ptr FFault;
};

} // namespace vumo::driver
