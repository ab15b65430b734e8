#include "fieldapp/app/os/log.hpp"

#include "platform/log.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::field {
namespace {

constexpr platform::Logger logger{"field::app"};

} // namespace

std::filesystem::path getLogDir() {
    return platform::cache_folder() / "field-manager" / "logs";
}

platform::Result<> buildLogger(const std::filesystem::path& folder) {
    return platform::log_to_file({.folder = folder, .base_name = "latest"},
                                 [](auto, platform::LogLevel level) { return level <= platform::LogLevel::Info; });
}

void logFatal(std::string_view heading, std::string_view error, std::string_view stackTrace) {
    logger.error("{} {}\n{}", heading, error, stackTrace);
}

void logMainThreadException(std::string_view error) {
    logger.error("Main thread exception: {}", error);
}

} // namespace vumo::field
