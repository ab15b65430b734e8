#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "platform/result.hpp"

/// Code logs under a named target; the program decides at its start which records go where.
/// Until it has added a destination, records go nowhere. Everything here may be used from any thread.
namespace vumo::platform {

/// From most to least severe, so `level <= LogLevel::Info` reads "Info or worse".
enum class LogLevel { Error, Warn, Info, Debug, Trace };

/// Typically a constant of the file that logs: `constexpr Logger logger{"vumo::serial"};`
class Logger {
public:
    /// The target's characters must outlive the logger.
    constexpr explicit Logger(std::string_view target) : target_(target) {}

    /// Whether any destination takes such a record; worth asking before building costly arguments.
    [[nodiscard]] bool enabled(LogLevel level) const;

    void write(LogLevel level, std::string_view message) const;

    template <class... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) const {
        write_formatted(LogLevel::Error, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void warn(fmt::format_string<Args...> format, Args&&... args) const {
        write_formatted(LogLevel::Warn, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) const {
        write_formatted(LogLevel::Info, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void debug(fmt::format_string<Args...> format, Args&&... args) const {
        write_formatted(LogLevel::Debug, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void trace(fmt::format_string<Args...> format, Args&&... args) const {
        write_formatted(LogLevel::Trace, format, fmt::make_format_args(args...));
    }

private:
    void write_formatted(LogLevel level, fmt::string_view format, fmt::format_args args) const;

    std::string_view target_;
};

/// Says whether a destination takes the records of this target and level.
using LogFilter = std::function<bool(std::string_view target, LogLevel level)>;

/// `<folder>/<base_name>.log`. A full file is renamed `<base_name>_<UTC time>.log`.
struct LogFile {
    std::filesystem::path folder;
    std::string base_name;
    std::size_t max_bytes = 1'000'000;
    std::size_t rotated_files_kept = 5;
};

/// Each record becomes the line `[YYYY-MM-DD][HH:MM:SS][target][LEVEL] message`, in UTC.
/// Only opening can fail; a record that cannot be written later is dropped.
[[nodiscard]] Result<> log_to_file(const LogFile& file, LogFilter filter);

void log_to_standard_error(LogFilter filter);

/// Hands every record to a function, one call at a time. The function must not log.
void log_to_function(std::function<void(std::string_view target, LogLevel level, std::string_view message)> receive);

/// Closes and forgets every destination.
void stop_logging();

} // namespace vumo::platform
