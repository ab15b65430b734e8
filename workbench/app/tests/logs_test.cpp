#include <thread>

#include <gmock/gmock.h>

#include "platform/log.hpp"
#include "server/server.hpp"
#include "tests/support/must.hpp"
#include "tests/support/temp_folder.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/logs.hpp"

namespace vumo::studio {
namespace {

using platform::LogLevel;

TEST(Logs, EachFileTakesItsSlice) {
    struct Record {
        std::string_view target;
        LogLevel level;
        std::vector<std::string> files;
    };
    const std::vector<Record> records{
        {"vumo::serial", LogLevel::Info, {"full", "low_level_vumo"}},
        {"vumo::net::frames", LogLevel::Trace, {"low_level_vumo"}},
        {"vumo::bus_protocol", LogLevel::Error, {"error", "full", "low_level_vumo"}},
        {"vumo_server::agent", LogLevel::Debug, {"vumo_server"}},
        {server::request_log_target, LogLevel::Info, {"full", "vumo_server"}},
        {server::request_log_target, LogLevel::Debug, {}},
        {"webview", LogLevel::Warn, {"frontend", "full"}},
        {"webview", LogLevel::Trace, {"frontend"}},
        {"vumo_studio_lib", LogLevel::Trace, {}},
    };
    for (const auto& [target, level, expected] : records) {
        const test::TempFolder folder;
        test::must(start_logging(folder / "logs"));
        platform::Logger(target).write(level, "record");
        platform::stop_logging();

        std::vector<std::string> written;
        for (const auto& file : std::filesystem::directory_iterator(folder / "logs")) {
            if (file.file_size() > 0) {
                written.push_back(file.path().stem());
            }
        }
        EXPECT_THAT(written, testing::UnorderedElementsAreArray(expected)) << target;
    }
}

TEST(LogsDeathTest, AnUncaughtExceptionIsLoggedAndStillReported) {
    const auto crash = []() noexcept {
        test::must(start_logging(log_folder()));
        log_panics();
        std::thread([] { throw std::logic_error("no such state"); }).join();
    };
    EXPECT_DEATH(crash(), "no such state");
    EXPECT_THAT(test::contents_of(log_folder() / "error.log"), testing::HasSubstr("no such state"));
}

} // namespace
} // namespace vumo::studio
