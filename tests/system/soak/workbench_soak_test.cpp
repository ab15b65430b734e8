// The workbench program's bus server under the soak, on the workbench's own clock; the program must end cleanly
// afterwards. Only the release build has the windowed programs, so the sanitizers watch the server's library in
// server_soak_test instead:
//
//     VUMO_SOAK_SECONDS=600 build/release/test/system_workbench_soak_test

#include <csignal>

#include "tests/support/child_process.hpp"
#include "tests/support/paths.hpp"
#include "tests/system/soak/soak.hpp"
#include "workbench/app/tests/line_client.hpp"

namespace vumo::server::soak {
namespace {

class Workbench final : public Target {
public:
    ServerClient client() const override {
        const auto address = studio::member_of_start_reply(start_reply_, "vumo_server");
        return {static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1))),
                studio::member_of_start_reply(start_reply_, "auth_token")};
    }
    void pass_time() override {}
    Usage usage() const override { return usage_of(std::to_string(process_.id())); }

    /// Asks it to end, as a user's Ctrl+C would, and gives its exit code.
    int end() {
        process_.send_signal(SIGINT);
        return process_.wait();
    }

private:
    test::ChildProcess process_{{.program = test::program_path("vumo-studio"),
                                 .arguments = {"server", "start"},
                                 .environment = {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", "xcb"}}}};
    std::string start_reply_ = process_.read_line();
    /// A workbench lives while a client of its command server is connected.
    studio::LineClient keeps_it_alive_ = studio::LineClient::of_start_reply(start_reply_);
};

TEST(WorkbenchSoak, StaysFlatAndServesUnderFaultsAndEndsCleanly) {
    Workbench workbench;
    soak_and_judge(workbench);
    EXPECT_EQ(workbench.end(), 0);
}

} // namespace
} // namespace vumo::server::soak
