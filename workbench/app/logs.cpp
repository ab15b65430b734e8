#include "workbench/app/logs.hpp"

#include <array>
#include <exception>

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
        platform::Logger("vumo_studio_lib::log").write(LogLevel::Error, reason_for_termination());
        previous();
    });
}

} // namespace vumo::studio
