#pragma once

#include <mutex>
#include <string>

namespace vumo::test {

/// Collects what this process logs. Its end closes every log destination.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();

    /// One line for each record so far: `target: message`.
    [[nodiscard]] std::string text() const;

private:
    mutable std::mutex mutex_;
    std::string text_;
};

} // namespace vumo::test
