#include <gmock/gmock.h>

#include "platform/processes/instance_lock.hpp"
#include "platform/processes/shared_memory.hpp"
#include "platform/tests/forked.hpp"
#include "tests/support/must.hpp"

namespace vumo::platform {
namespace {

using test::must;

constexpr std::byte mark{42};

TEST(SharedMemory, LastsExactlyAsLongAsSomeoneHasItOpen) {
    std::optional first = must(SharedMemory::open("block", 64));
    first->bytes().back() = mark;
    std::optional second = must(SharedMemory::open("block", 64));
    EXPECT_TRUE(first->created());
    EXPECT_FALSE(second->created());
    EXPECT_FALSE(SharedMemory::open("block", 100'000));

    first.reset();
    EXPECT_EQ(must(SharedMemory::open("block", 64)).bytes().back(), mark);

    second.reset();
    const auto next = must(SharedMemory::open("block", 64));
    EXPECT_TRUE(next.created());
    EXPECT_EQ(next.bytes().back(), std::byte{0});
}

TEST(Sharing, AKilledHolderLeavesNeitherLockNorMemory) {
    const Forked holder([] {
        const auto lock = must(InstanceLock::try_acquire("/opt/a program"));
        const auto memory = must(SharedMemory::open("block", 64));
        memory.bytes().front() = mark;
        return lock && Forked::freeze();
    });
    ASSERT_TRUE(holder.frozen());
    EXPECT_FALSE(must(InstanceLock::try_acquire("/opt/a program")));
    EXPECT_TRUE(must(InstanceLock::try_acquire("/opt/another program")));
    EXPECT_EQ(must(SharedMemory::open("block", 64)).bytes().front(), mark);

    holder.kill();

    EXPECT_TRUE(must(InstanceLock::try_acquire("/opt/a program")));
    const auto memory = must(SharedMemory::open("block", 64));
    EXPECT_TRUE(memory.created());
    EXPECT_EQ(memory.bytes().front(), std::byte{0});
}

} // namespace
} // namespace vumo::platform
