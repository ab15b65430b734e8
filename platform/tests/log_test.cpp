#include <map>

#include <gmock/gmock.h>

#include "platform/log.hpp"
#include "platform/storage/rotating_file.hpp"
#include "tests/support/must.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::platform {
namespace {

using namespace std::chrono_literals;
using test::must;
using Files = std::map<std::string, std::string>;

Files files_in(const test::TempFolder& folder) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        files[entry.path().filename()] = test::contents_of(entry);
    }
    return files;
}

TEST(Log, ARecordGoesToEveryFileThatTakesIt) {
    const test::TempFolder folder;
    must(log_to_file({folder.path(), "bus"}, [](auto target, auto) { return target.starts_with("bus"); }));
    must(log_to_file({folder.path(), "error"}, [](auto, auto level) { return level == LogLevel::Error; }));

    Logger("bus::serial").trace("sent {} bytes", 5);
    Logger("bus::net").error("100% lost");
    Logger("window").info("opened");
    stop_logging();

    const std::string time = R"(\[[0-9]{4}-[0-9]{2}-[0-9]{2}]\[[0-9]{2}:[0-9]{2}:[0-9]{2}])";
    const auto lost = time + "\\[bus::net]\\[ERROR] 100% lost\n";
    EXPECT_THAT(files_in(folder)["error.log"], testing::MatchesRegex(lost));
    EXPECT_THAT(files_in(folder)["bus.log"],
                testing::MatchesRegex(time + "\\[bus::serial]\\[TRACE] sent 5 bytes\n" + lost));
}

TEST(Log, AFileThatCannotBeOpenedIsReported) {
    const test::TempFolder folder;

    EXPECT_FALSE(log_to_file({folder.write("not a folder", ""), "full"}, {}));
}

TEST(RotatingFile, SetsFullFilesAsideAndKeepsTheNewest) {
    const test::TempFolder folder;
    folder.write("bus.log", "from the last run");
    folder.write("bus_server.log", "another log");
    std::chrono::system_clock::time_point now;
    auto file = must(RotatingFile::open({folder.path(), "bus", 4, 3}, [&] { return now; }));
    EXPECT_EQ(files_in(folder)["bus_1970-01-01_00-00-00.log"], "from the last run");

    for (const auto* line : {"aa", "bb", "longer than a file", "cc"}) {
        now += 1s;
        file.append(line);
    }
    now += 1s;
    file.append("ddd");
    file.append("eee");

    EXPECT_EQ(files_in(folder), (Files{{"bus.log", "eee"},
                                       {"bus_1970-01-01_00-00-04.log", "longer than a file"},
                                       {"bus_1970-01-01_00-00-05.log", "ddd"},
                                       {"bus_1970-01-01_00-00-05.log.bak", "cc"},
                                       {"bus_server.log", "another log"}}));
}

} // namespace
} // namespace vumo::platform
