#pragma once

#include <chrono>
#include <thread>

namespace vumo::test {

/// How long a test waits for something that must happen. It is spent only when the test fails.
inline constexpr std::chrono::seconds patience{60};

/// Waits until the condition holds; false when it never does.
template <class Condition>
[[nodiscard]] bool eventually(Condition condition, std::chrono::milliseconds timeout = patience) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace vumo::test
