#include "fieldapp/bus_client/io/async.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace asio = boost::asio;

namespace vumo::field {

struct Signal::Waiter {
    asio::steady_timer timer;
};

Async<> sleepFor(SteadyClock::duration duration) {
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(asio::use_awaitable);
}

void spawn(const asio::any_io_executor& executor, Async<> task) {
    asio::co_spawn(executor, std::move(task), [](const std::exception_ptr& error) {
        if (error) {
            std::rethrow_exception(error);
        }
    });
}

Async<> Signal::wait(SteadyClock::time_point deadline) {
    const auto waiter = std::make_shared<Waiter>(asio::steady_timer(co_await asio::this_coro::executor, deadline));
    std::erase_if(waiters_, [](const auto& other) { return other.expired(); });
    waiters_.push_back(waiter);
    boost::system::error_code cancelled;
    co_await waiter->timer.async_wait(asio::redirect_error(asio::use_awaitable, cancelled));
}

void Signal::fire() {
    for (const auto& entry : std::exchange(waiters_, {})) {
        if (const auto waiter = entry.lock()) {
            waiter->timer.cancel();
        }
    }
}

} // namespace vumo::field
