#include "platform/log.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <spdlog/pattern_formatter.h>

#include "platform/storage/rotating_file.hpp"

namespace vumo::platform {
namespace {

using Receiver = std::function<void(std::string_view target, LogLevel level, std::string_view message)>;
using LineWriter = std::function<void(std::string_view line)>;

/// Takes either the record or its line.
struct Destination {
    LogFilter takes;
    Receiver receive;
    LineWriter write_line;
};

/// Lays records out as lines, with one formatter for each level since ours are spelt unlike spdlog's.
class LineFormatter {
public:
    /// The line is valid until the next call.
    std::string_view operator()(std::string_view target, LogLevel level, std::string_view message) {
        line_.clear();
        formatters_.at(std::to_underlying(level)).format({target, spdlog::level::off, message}, line_);
        return {line_.data(), line_.size()};
    }

private:
    static spdlog::pattern_formatter for_level(const std::string& name) {
        return spdlog::pattern_formatter("[%Y-%m-%d][%H:%M:%S][%n][" + name + "] %v", spdlog::pattern_time_type::utc);
    }

    std::array<spdlog::pattern_formatter, 5> formatters_{for_level("ERROR"), for_level("WARN"), for_level("INFO"),
                                                         for_level("DEBUG"), for_level("TRACE")};
    spdlog::memory_buf_t line_;
};

struct Destinations {
    std::mutex mutex;
    std::vector<Destination> list;
    /// Every file has the same layout, so a record is laid out once for all that take it.
    LineFormatter format_line;
};

/// Never destroyed, since other threads may still log while the process exits.
Destinations& destinations() {
    static auto* const instance = new Destinations;
    return *instance;
}

void add(Destination destination) {
    const std::scoped_lock lock(destinations().mutex);
    destinations().list.push_back(std::move(destination));
}

void add_line_destination(LogFilter filter, LineWriter write) {
    add({.takes = std::move(filter), .receive = nullptr, .write_line = std::move(write)});
}

} // namespace

bool Logger::enabled(LogLevel level) const {
    const std::scoped_lock lock(destinations().mutex);
    return std::ranges::any_of(destinations().list,
                               [&](const Destination& each) { return each.takes(target_, level); });
}

void Logger::write(LogLevel level, std::string_view message) const {
    auto& all = destinations();
    const std::scoped_lock lock(all.mutex);
    std::optional<std::string_view> line;
    for (const auto& destination : all.list) {
        if (!destination.takes(target_, level)) {
            continue;
        }
        if (destination.write_line) {
            if (!line) {
                line = all.format_line(target_, level, message);
            }
            destination.write_line(*line);
        } else {
            destination.receive(target_, level, message);
        }
    }
}

void Logger::write_formatted(LogLevel level, fmt::string_view format, fmt::format_args args) const {
    if (enabled(level)) {
        write(level, fmt::vformat(format, args));
    }
}

Result<> log_to_file(const LogFile& file, LogFilter filter) {
    auto opened = RotatingFile::open(file);
    if (!opened) {
        return std::unexpected(opened.error());
    }
    add_line_destination(std::move(filter), [lines = std::make_shared<RotatingFile>(*std::move(opened))](
                                                std::string_view line) { lines->append(line); });
    return {};
}

void log_to_standard_error(LogFilter filter) {
    add_line_destination(std::move(filter),
                         [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); });
}

void log_to_function(Receiver receive) {
    add({.takes = [](std::string_view, LogLevel) { return true; },
         .receive = std::move(receive),
         .write_line = nullptr});
}

void stop_logging() {
    const std::scoped_lock lock(destinations().mutex);
    destinations().list.clear();
}

} // namespace vumo::platform
