#pragma once

#include <chrono>
#include <functional>

#include "platform/log.hpp"
#include "platform/storage/descriptor.hpp"

namespace vumo::platform {

/// A file that is appended to until it is full, and then set aside under the time of that moment. Not thread-safe.
class RotatingFile {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    [[nodiscard]] static Result<RotatingFile> open(LogFile settings, Clock now = std::chrono::system_clock::now);

    /// A line is never split, not even one that is longer than a whole file. False when it was lost.
    bool append(std::string_view line);

private:
    RotatingFile(LogFile settings, Clock now) : settings_(std::move(settings)), now_(std::move(now)) {}

    [[nodiscard]] std::filesystem::path current_file() const;
    Result<> open_current();
    Result<> rotate();
    void keep_newest_rotated(std::size_t count) const;

    LogFile settings_;
    Clock now_;
    Descriptor descriptor_;
    std::size_t size_ = 0;
};

} // namespace vumo::platform
