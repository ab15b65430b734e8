#include <stdexcept>

#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include "driver/channel/blocking_loop.hpp"

namespace vumo::driver {
namespace {

bus::Async<int> Positive(int number, bool suspends) {
    if (suspends) {
        co_await boost::asio::post(co_await boost::asio::this_coro::executor, boost::asio::use_awaitable);
    }
    if (number <= 0) {
        throw std::range_error("not positive");
    }
    co_return number;
}

TEST(BlockingLoop, ItGoesOnAfterAnOperationHasThrown) {
    TBlockingLoop loop;
    for (const bool suspends : {false, true}) {
        EXPECT_THROW(loop.Await(Positive(0, suspends)), std::range_error);
        EXPECT_EQ(loop.Await(Positive(7, suspends)), 7);
    }
}

} // namespace
} // namespace vumo::driver
