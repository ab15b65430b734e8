#include <csignal>
#include <thread>

#include <gmock/gmock.h>

#include "platform/processes/process.hpp"
#include "platform/storage/files.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/private_home.hpp"

namespace vumo::platform {
namespace {

using test::must;

TEST(Process, ArgumentsFolderAndEnvironmentArriveUnchanged) {
    const test::TempFolder folder;
    const auto run = must(run_captured({.program = "sh",
                                        .arguments = {"-c", R"(echo "$0|$HOME|$PWD"; exit 3)", "a b; $(c)"},
                                        .working_folder = folder.path(),
                                        .environment = {{"HOME", "/elsewhere"}}}));

    EXPECT_EQ(run.output, "a b; $(c)|/elsewhere|" + folder.path().string() + "\n");
    EXPECT_EQ(run.exit_code, 3);
}

TEST(Process, NeitherFullPipeStallsACapturedRun) {
    const auto run = must(
        run_captured({.program = "sh", .arguments = {"-c", "head -c 300000 /dev/zero >&2; head -c 200000 /dev/zero"}}));

    EXPECT_EQ(run.errors.size(), 300'000U);
    EXPECT_EQ(run.output.size(), 200'000U);
}

TEST(Process, AStoppedCapturedRunEndsItsProgramAtOnceAndFails) {
    const test::TempFolder folder;
    const auto started = folder / "started";
    std::stop_source stop;
    std::jthread stopper([&] {
        // Once the program has started, which its file shows.
        std::ignore = test::eventually([&] { return std::filesystem::exists(started); });
        stop.request_stop();
    });
    const auto run = run_captured(
        {.program = "sh", .arguments = {"-c", "touch \"$0\"; exec sleep 120", started.string()}}, stop.get_token());

    EXPECT_EQ(run.error().code, std::errc::operation_canceled);
}

TEST(Process, AMissingProgramIsAnErrorAtTheStart) {
    EXPECT_TRUE(start_detached({.program = "/no/such/program"}).error().is_not_found());
}

TEST(Process, AnEndedProgramCountsAsEndedBeforeItIsWaitedFor) {
    auto process = must(Process::start({.program = "sh", .arguments = {"-c", "echo ready; exec sleep 600"}},
                                       {.output = Stream::Piped}));
    EXPECT_EQ(process.read_line(test::patience), "ready");
    EXPECT_EQ(process.read_line({}), std::nullopt);
    EXPECT_TRUE(is_process_running(process.id()));

    process.send_signal(SIGKILL);

    EXPECT_TRUE(test::eventually([&] { return !is_process_running(process.id()); }));
    EXPECT_EQ(process.wait(), 128 + SIGKILL);
}

TEST(Desktop, GetsWebAddressesButNoOtherKind) {
    const test::TempFolder folder;
    const auto opener = folder.write("xdg-open", "#!/bin/sh\necho \"$1\" >>\"$0.log\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const test::ScopedVariable path("PATH", folder.path());

    EXPECT_FALSE(open_url("file:///etc/passwd"));
    EXPECT_FALSE(open_url("--manual"));
    EXPECT_FALSE(open_file(folder / "missing"));
    must(open_url("https://example.com/?a=1&b=2"));

    EXPECT_TRUE(test::eventually(
        [&] { return read_file(folder / "xdg-open.log").value_or("") == "https://example.com/?a=1&b=2\n"; }));
}

} // namespace
} // namespace vumo::platform
