#include "tests/support/captured_log.hpp"

#include "platform/log.hpp"

namespace vumo::test {

CapturedLog::CapturedLog() {
    platform::log_to_function([this](std::string_view target, platform::LogLevel, std::string_view message) {
        const std::scoped_lock lock(mutex_);
        text_ += fmt::format("{}: {}\n", target, message);
    });
}

CapturedLog::~CapturedLog() {
    platform::stop_logging();
}

std::string CapturedLog::text() const {
    const std::scoped_lock lock(mutex_);
    return text_;
}

} // namespace vumo::test
