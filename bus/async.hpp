#pragma once

// Boost 1.81's awaitable.hpp uses std::exchange without including its header.
#include <utility>

#include <boost/asio/awaitable.hpp>

namespace vumo::bus {

/// A coroutine that starts when it is awaited. What it takes by reference or as a view must last until it ends.
template <typename Value = void>
using Async = boost::asio::awaitable<Value>;

/// Where a transport does its input and output: an `io_context` that one thread runs, and that outlives the transport.
using Executor = boost::asio::any_io_executor;

} // namespace vumo::bus
