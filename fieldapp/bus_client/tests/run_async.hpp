#pragma once

#include <boost/asio/io_context.hpp>

#include "fieldapp/bus_client/io/async.hpp"

namespace vumo::field {

/// Runs the loop until the coroutine has ended, and gives its value or throws its exception.
template <class Value>
Value runAsync(boost::asio::io_context& loop, Async<Value> task) {
    std::optional<Value> value;
    const auto keepValue = [&]() -> Async<> { value.emplace(co_await std::move(task)); };
    spawn(loop.get_executor(), keepValue());
    loop.restart();
    while (!value) {
        loop.run_one();
    }
    return *std::move(value);
}

} // namespace vumo::field
