#include "workbench/app/logs.hpp"

#include <array>
#include <exception>

#include <fmt/core.h>

#include "platform/log.hpp"
#include "server/server.hpp"

namespace vumo::studio {
namespace {

using platform::LogLevel;

struct Slice {
    const char* base_name;
    bool (*takes)(std::string_view target, LogLevel level);
};

constexpr std::array slices{
    Slice{"low_level_vumo",
          [](std::string_view target, LogLevel) {
              return target.starts_with("vumo::net") || target.starts_with("vumo::serial") ||
                     target.starts_with("vumo::bus_protocol");
          }},
    Slice{"vumo_server",
          [](std::string_view target, LogLevel level) {
              return target == server::request_log_target ? level <= LogLevel::Info : target.starts_with("vumo_server");
          }},
    Slice{"error", [](std::string_view, LogLevel level) { return level == LogLevel::Error; }},
    Slice{"full", [](std::string_view, LogLevel level) { return level <= LogLevel::Info; }},
    Slice{"frontend", [](std::string_view target, LogLevel) { return target.starts_with("webview"); }},
};

constexpr platform::Logger panic_logger{"vumo_studio_lib::log"};

std::string reason_for_termination() {
    try {
        if (const auto exception = std::current_exception()) {
            std::rethrow_exception(exception);
        }
        return "Terminated";
    } catch (const std::exception& exception) {
        return std::string("Terminated by an uncaught exception: ") + exception.what();
    } catch (...) {
        return "Terminated by an uncaught exception";
    }
}

std::string what_of(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace

platform::Result<> start_logging(const std::filesystem::path& folder) {
    for (const auto& [base_name, takes] : slices) {
        if (auto opened = platform::log_to_file({.folder = folder, .base_name = base_name}, takes); !opened) {
            return opened;
        }
    }
    return {};
}

void log_panics() {
    static const auto previous = std::get_terminate();
    std::set_terminate([] {
        panic_logger.write(LogLevel::Error, reason_for_termination());
        previous();
    });
}

std::string log_failed_task(std::string_view task, const std::exception_ptr& exception) {
    const auto what = what_of(exception);
    panic_logger.error("{} ended by an uncaught exception: {}", task, what);
    return fmt::format("{} failed unexpectedly: {}", task, what);
}

} // namespace vumo::studio
