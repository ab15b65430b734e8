#pragma once

#include <exception>
#include <optional>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "bus/async.hpp"

namespace vumo::bus {

/// Runs operations to their end on the calling thread, one at a time.
class EventLoop {
public:
    Executor executor() { return context_.get_executor(); }

    template <typename Value>
    Value run(Async<Value> operation) {
        std::optional<Value> result;
        boost::asio::co_spawn(context_, store(std::move(operation), result), rethrow);
        context_.restart();
        context_.run();
        return std::move(result).value();
    }

private:
    template <typename Value>
    static Async<> store(Async<Value> operation, std::optional<Value>& result) {
        result.emplace(co_await std::move(operation));
    }

    static void rethrow(const std::exception_ptr& error) {
        if (error) {
            std::rethrow_exception(error);
        }
    }

    boost::asio::io_context context_{1};
};

} // namespace vumo::bus
