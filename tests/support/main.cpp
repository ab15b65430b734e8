#include <csignal>
#include <optional>

#include <gmock/gmock.h>

#include "tests/support/private_home.hpp"

namespace {

/// No test sees the developer's settings, or those of another test.
class HomeForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { home_.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

    std::optional<vumo::test::PrivateHome> home_;
};

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    const vumo::test::PrivateHome home_between_tests;
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new HomeForEachTest);
    return RUN_ALL_TESTS();
}
