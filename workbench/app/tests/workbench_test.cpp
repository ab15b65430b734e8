#include <atomic>
#include <future>
#include <map>
#include <mutex>

#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <gmock/gmock.h>

#include "bus/codec/bytes.hpp"
#include "platform/settings/product_settings.hpp"
#include "platform/settings/registry.hpp"
#include "platform/storage/folders.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/temp_folder.hpp"
#include "workbench/app/cli/split.hpp"
#include "workbench/app/dff_writer/writer.hpp"
#include "workbench/app/doors/instance_messages.hpp"
#include "workbench/app/doors/lines.hpp"
#include "workbench/app/doors/single_instance.hpp"
#include "workbench/app/tests/line_client.hpp"
#include "workbench/app/workbench.hpp"

namespace vumo::studio {
namespace {

using namespace std::chrono_literals;
using test::eventually;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;
using testing::StartsWith;

const std::string greeting = "vumo-command-link";

class FakeDesktop final : public Desktop {
public:
    static constexpr int running = -1;

    std::atomic<int> exit_code = running;
    std::atomic<bool> can_build = true;
    /// While set, building and closing windows throw.
    std::atomic<bool> breaks = false;
    /// While set, building a window waits.
    std::atomic<bool> is_slow = false;
    std::atomic<int> builds_begun = 0;

    bool open(WindowRequest request) override {
        ++builds_begun;
        fail_if_broken();
        if (!eventually([this] { return !is_slow; }) || !can_build) {
            return false;
        }
        const std::scoped_lock lock(mutex_);
        windows_[request.label] = request;
        return true;
    }

    void close(const std::string& label) override {
        fail_if_broken();
        const std::scoped_lock lock(mutex_);
        if (const auto window = windows_.extract(label)) {
            window.mapped().on_closed();
        }
    }

    void quit(int code) override { exit_code = code; }

    std::string config_of(const std::string& label) {
        const std::scoped_lock lock(mutex_);
        return json_text(windows_.at(label).config);
    }

private:
    void fail_if_broken() const {
        if (breaks) {
            throw std::runtime_error("the desktop broke");
        }
    }

    std::mutex mutex_;
    std::map<std::string, WindowRequest> windows_;
};

class WorkbenchTest : public testing::Test {
protected:
    void launch(CliCommand command, std::chrono::milliseconds first_client_timeout = 1h) {
        workbench.emplace(desktop, WorkbenchSetup{
                                       .server = {"127.0.0.1:1", "the-token"},
                                       .pipe = folder / "pipe",
                                       .startup_command = {std::move(command)},
                                       .report = [this](const CommandResult& result) { reported.set_value(result); },
                                       .first_client_timeout = first_client_timeout,
                                       .waiting_connections = waiting,
                                       .peer_owner = peer_owner,
                                   });
    }

    CommandResult start(CliCommand command, std::chrono::milliseconds first_client_timeout = 1h) {
        launch(std::move(command), first_client_timeout);
        return reported.get_future().get();
    }

    static LineClient greeted(const std::string& start_reply) {
        auto client = LineClient::of_start_reply(start_reply);
        client.send(greeting + "\n");
        return client;
    }

    LineClient start_with_client() { return greeted(start(command::StartServer{}).value().value()); }

    LineClient send_forwarded(const std::string& line) const {
        auto client = LineClient::of_pipe(folder / "pipe");
        client.send(write_request({split_cli_args("vumo-studio " + line).value(), folder.path()}) + "\n");
        return client;
    }

    Response forward(const std::string& line) const {
        return read_response(send_forwarded(line).read_line().value()).value();
    }

    [[nodiscard]] bool ends_with(int code) const {
        return eventually([&] { return desktop.exit_code != FakeDesktop::running; }) && desktop.exit_code == code;
    }

    [[nodiscard]] bool logs(std::string_view text) const {
        return eventually([&] { return log.text().contains(text); });
    }

    PeerOwner peer_owner = owner_of_loopback_peer;
    ConnectionLimits waiting = {.count = 16, .time = 1h};
    test::CapturedLog log;
    test::TempFolder folder;
    FakeDesktop desktop;
    std::promise<CommandResult> reported;
    std::optional<Workbench> workbench;
};

TEST_F(WorkbenchTest, LabelsAreNeverReusedAndTheLastWindowEndsIt) {
    EXPECT_EQ(start(command::Dev{}), "1");
    EXPECT_EQ(forward("modbus-helper --allow-unreleased"), "2");
    EXPECT_EQ(desktop.config_of("2"), R"({"mode":"modbus-helper","serverAddress":"127.0.0.1:1",)"
                                      R"("authToken":"the-token","allowUnreleased":true})");
    EXPECT_EQ(forward("window close 1"), std::nullopt);
    EXPECT_EQ(forward("window close 9"), std::nullopt);
    EXPECT_EQ(forward("dev"), "3");
    EXPECT_EQ(forward("window list"), R"(["2","3"])");

    desktop.close("2");
    desktop.close("3");
    EXPECT_TRUE(ends_with(0));
    EXPECT_TRUE(logs("VUMO Studio shutting down. Exit code: None"));
}

TEST_F(WorkbenchTest, FilesReachTheirWindowsButNotTheLog) {
    folder.write("project.qxp", "<PinCode=\"pin-of-the-site\"/>\r\n");
    folder.write("script.cfg", "pin-of-the-site");
    folder.write("form.dff", bus::as_chars(write_dff({.class_name = "pin-of-the-site"})));
    const auto client = start_with_client();
    for (const auto* line : {"project.qxp", "smoke-configurator project.qxp --net h", "script.cfg", "form.dff",
                             "cfg script.cfg --net h --central", "dff form.dff --net h --central"}) {
        EXPECT_THAT(desktop.config_of(forward(line).value().value()), HasSubstr("pin-of-the-site")) << line;
    }
    EXPECT_THAT(desktop.config_of("1"), HasSubstr(R"(/>\r\n)"));
    EXPECT_THAT(client.ask("server start"), Optional(HasSubstr("the-token")));
    EXPECT_THAT(log.text(), AllOf(HasSubstr("Building window: ConfigurableCfg { cfg_text: <15 bytes> }"),
                                  Not(HasSubstr("pin-of-the-site")), Not(HasSubstr("the-token"))));
}

TEST_F(WorkbenchTest, AFileTooLargeToHoldIsRefusedWithItsNameAndSize) {
    folder.write("huge.cfg", "");
    std::filesystem::resize_file(folder / "huge.cfg", 3'000'000'000); // Sparse: it takes no room on the disk.
    std::filesystem::create_symlink("/dev/zero", folder / "endless.cfg");
    const std::pair<std::string, std::string> cases[] = {
        {"huge.cfg", (folder / "huge.cfg").string() + " is too large to open: 3.0 GB, where at most 32.0 MB are read"},
        {"cfg endless.cfg --net h --central",
         "endless.cfg is too large to open: more than 32.0 MB, where at most 32.0"},
    };
    ASSERT_TRUE(start(command::Dev{}));
    for (const auto& [line, message] : cases) {
        EXPECT_THAT(forward(line), testing::Property(&Response::error, HasSubstr(message))) << line;
    }
    EXPECT_EQ(forward("window list"), R"(["1"])");
}

TEST_F(WorkbenchTest, AFailedCommandOpensNothingAndTheNextOneWorks) {
    const auto client = start_with_client();
    EXPECT_EQ(client.ask(folder.write("latin.cfg", "spj\xE4ll")), "stream did not contain valid UTF-8");
    EXPECT_EQ(client.ask(folder.write("text.dff", "object")), "Dff parse error");
    desktop.can_build = false;
    EXPECT_EQ(client.ask("dev"), "Failed to build window");
    EXPECT_EQ(client.ask("window list"), "[]");
    desktop.can_build = true;
    EXPECT_EQ(client.ask("dev"), "2");
}

TEST_F(WorkbenchTest, AFailedStartUpCommandEndsItWithOne) {
    EXPECT_EQ(start(command::ConfigurableCfg{folder / "gone.cfg"}),
              std::unexpected("No such file or directory (os error 2)"));
    EXPECT_TRUE(ends_with(1));
}

TEST_F(WorkbenchTest, ACommandThatThrowsFailsAloneWhicheverDoorItCameThrough) {
    const auto client = start_with_client();
    desktop.breaks = true;
    const auto failed = std::string("The command failed unexpectedly: the desktop broke");
    EXPECT_EQ(client.ask("dev"), "Failed to build window");
    EXPECT_EQ(client.ask("window close 1"), failed);
    EXPECT_EQ(forward("dev"), std::unexpected("Failed to build window"));
    EXPECT_EQ(forward("window close 2"), std::unexpected(failed));
    EXPECT_TRUE(logs("vumo_studio_lib::log: Building the window ended by an uncaught exception: the desktop broke"));
    EXPECT_TRUE(logs("vumo_studio_lib::log: The command ended by an uncaught exception: the desktop broke"));

    desktop.breaks = false;
    EXPECT_EQ(client.ask("dev"), "3");
    EXPECT_EQ(forward("window list"), R"(["3"])");
    desktop.close("3");
    client.send("server stop\n");
    EXPECT_TRUE(ends_with(0));
}

TEST_F(WorkbenchTest, AStartUpCommandThatThrowsEndsItWithOne) {
    desktop.breaks = true;
    EXPECT_EQ(start(command::CloseWindow{"1"}), std::unexpected("The command failed unexpectedly: the desktop broke"));
    EXPECT_TRUE(ends_with(1));
}

TEST_F(WorkbenchTest, SecondStartsWaitForTheStartUpCommand) {
    desktop.is_slow = true;
    launch(command::Dev{});
    const auto early = send_forwarded("modbus-helper");
    const auto refused = send_forwarded("--help");
    ASSERT_TRUE(eventually([&] { return desktop.builds_begun > 0; }));
    desktop.is_slow = false;

    EXPECT_EQ(early.read_line(), R"({"type":"ok","output":"2"})");
    EXPECT_THAT(refused.read_line(), Optional(StartsWith(R"({"type":"err","message":"A multipurpose)")));
    EXPECT_EQ(desktop.exit_code, FakeDesktop::running);
}

TEST_F(WorkbenchTest, AWindowOnItsWayHoldsTheExitBack) {
    const auto client = start_with_client();
    desktop.is_slow = true;
    desktop.can_build = false;
    client.send("dev\n");
    ASSERT_TRUE(eventually([&] { return desktop.builds_begun > 0; }));
    EXPECT_EQ(forward("server stop"), std::nullopt);
    EXPECT_TRUE(forward("window list"));

    desktop.is_slow = false;
    EXPECT_EQ(client.read_line(), "Failed to build window");
    EXPECT_TRUE(ends_with(0));
}

TEST_F(WorkbenchTest, ThePipeHangsUpOnWhatIsNoRequest) {
    ASSERT_TRUE(start(command::Dev{}));
    for (const auto* line : {"", "dev", "[]", R"({"args":["x","dev"]})", R"({"args":[1],"cwd":"/"})", "\xFF"}) {
        EXPECT_EQ(LineClient::of_pipe(folder / "pipe").ask(line), std::nullopt) << line;
    }
    EXPECT_EQ(LineClient::of_pipe(folder / "pipe").ask(R"({"args":["x","window","list"],"cwd":"/"})"),
              R"({"type":"ok","output":"[\"1\"]"})");
}

TEST_F(WorkbenchTest, ConnectionsThatOnlyWaitAreSentAwayOldestFirstWhileRealClientsAreServed) {
    waiting = {.count = 2, .time = 1h};
    const auto reply = start(command::StartServer{}).value().value();
    const auto own = greeted(reply);
    const std::vector<std::function<LineClient()>> doors{
        [&] { return LineClient::of_pipe(folder / "pipe"); },
        [&] { return LineClient::of_start_reply(reply); },
    };
    for (const auto& connect : doors) {
        std::vector<LineClient> waiting_clients;
        for (const auto* bytes : {"", "{\"args\"", "v"}) {
            waiting_clients.push_back(connect());
            waiting_clients.back().send(bytes);
        }
        EXPECT_EQ(waiting_clients[0].read_line(), std::nullopt);
        EXPECT_EQ(forward("window list"), Response(R"([])"));
        EXPECT_EQ(own.ask("window list"), "[]");
    }
}

TEST_F(WorkbenchTest, ConnectionsThatSayNothingInTimeAreSentAway) {
    waiting = {.count = 16, .time = 10ms};
    const auto reply = start(command::StartServer{}).value().value();
    EXPECT_EQ(LineClient::of_pipe(folder / "pipe").read_line(), std::nullopt);
    const auto silent = LineClient::of_start_reply(reply);
    silent.send("vumo-command");
    EXPECT_EQ(silent.read_line(), std::nullopt);
    EXPECT_TRUE(logs("CLI server shutting down (last connection closed)"));
}

TEST_F(WorkbenchTest, TheCommandServerAnswersOnlyLinesThatHaveAReply) {
    const auto reply = start(command::StartServer{}).value().value();
    EXPECT_THAT(reply, testing::MatchesRegex(R"(\{"auth_token":"the-token","cli_server":"127\.0\.0\.1:[0-9]+",)"
                                             R"("vumo_server":"127\.0\.0\.1:1"\})"));
    const auto client = LineClient::of_start_reply(reply);
    client.send(greeting + "dev\r\n \t\n\"open\nab\"c\"\nwindow close 7\nserver start\nwindow\nwindow list");
    client.end_sending();

    EXPECT_EQ(client.read_line(), "1");
    EXPECT_EQ(client.read_line(), reply);
    EXPECT_THAT(client.read_line(), Optional(StartsWith("Usage: vumo-studio window <COMMAND>\u240A\u240ACommands:")));
    EXPECT_EQ(client.read_line(), R"(["1"])");
    EXPECT_EQ(client.read_line(), std::nullopt);
}

TEST_F(WorkbenchTest, TheCommandServerLivesUntilItsLastClientLeaves) {
    const auto reply = start(command::StartServer{}).value().value();
    std::optional staying = greeted(reply);
    EXPECT_EQ(staying->ask("dev"), "1");
    for (const auto& bytes : {std::string("vumo-command-lint\ndev\n"), greeting + "\xFF\ndev\n",
                              greeting + std::string(longest_line + 1, 'x')}) {
        const auto dropped = LineClient::of_start_reply(reply);
        dropped.send(bytes);
        EXPECT_EQ(dropped.read_line(), std::nullopt);
    }
    desktop.close("1");
    EXPECT_EQ(staying->ask("window list"), "[]");
    EXPECT_EQ(desktop.exit_code, FakeDesktop::running);

    staying.reset();
    EXPECT_TRUE(ends_with(0));
    EXPECT_TRUE(logs("CLI server shutting down (last connection closed)"));
}

TEST_F(WorkbenchTest, TheCommandServerEndsWhenNobodyComes) {
    ASSERT_TRUE(start(command::StartServer{}, 1ms));
    EXPECT_TRUE(ends_with(0));
    EXPECT_TRUE(logs("CLI server shutting down (no connections within timeout)"));
}

TEST_F(WorkbenchTest, AStoppedCommandServerServesItsClientsOnAndCanBeStartedAgain) {
    const auto client = start_with_client();
    EXPECT_EQ(client.ask("dev"), "1");
    EXPECT_EQ(client.ask("server stop\nwindow list"), R"(["1"])");

    const auto second = greeted(client.ask("server start").value());
    EXPECT_EQ(second.ask("window close 1\nwindow list"), "[]");
    EXPECT_EQ(second.ask("window list"), "[]");
    second.send("server stop\n");
    EXPECT_TRUE(ends_with(0));
}

TEST_F(WorkbenchTest, TheCommandServerServesOnlyClientsOfItsOwnUser) {
    const auto stranger = platform::effective_user() + 1;
    std::atomic<int> clients = 0;
    peer_owner = [&](const platform::TcpEndpoint& peer, const platform::TcpEndpoint& own) {
        const auto client = ++clients;
        return client == 2 ? stranger : client == 3 ? std::nullopt : owner_of_loopback_peer(peer, own);
    };
    const auto reply = start(command::StartServer{}).value().value();
    const auto own = greeted(reply);
    EXPECT_EQ(own.ask("dev"), "1");

    for (const auto& refused : {"user " + std::to_string(stranger), std::string("an unknown user")}) {
        EXPECT_EQ(greeted(reply).ask("server start"), std::nullopt);
        EXPECT_TRUE(logs("refused: its socket belongs to " + refused));
    }
    EXPECT_EQ(own.ask("window list"), R"(["1"])");
    EXPECT_THAT(log.text(), Not(HasSubstr("the-token")));
}

TEST_F(WorkbenchTest, TheGreetingIsASettingOfSeventeenBytes) {
    const platform::RegistryKey settings(platform::RegistryRoot::User, platform::product_settings_key);
    ASSERT_TRUE(start(command::Dev{}));
    test::must(settings.write("CommandGreeting", "too short"));
    EXPECT_THAT(forward("server start").error(), StartsWith("The command server could not be started"));

    test::must(settings.write("CommandGreeting", "seventeen letters"));
    const auto client = LineClient::of_start_reply(forward("server start").value().value());
    EXPECT_EQ(client.ask("seventeen letters\nwindow list"), R"(["1"])");
}

/// Holds the name of the running workbench and listens where it does, but answers as a test tells it to.
class FakeInstance {
public:
    using Socket = boost::asio::local::stream_protocol::socket;

    Socket accept() { return acceptor_.accept(); }

    /// The connections that a second start has left behind since, once it has ended, that carry a request.
    int requests_left() {
        acceptor_.non_blocking(true);
        int requests = 0;
        boost::system::error_code error;
        for (auto socket = acceptor_.accept(error); !error; socket = acceptor_.accept(error)) {
            std::array<char, 1> byte{};
            requests += socket.read_some(boost::asio::buffer(byte), error) > 0 ? 1 : 0;
        }
        return requests;
    }

private:
    static std::filesystem::path pipe() {
        auto path = test::must(platform::runtime_folder()) / "vumo_studio.sock";
        std::filesystem::remove(path);
        return path;
    }

    platform::InstanceLock lock_ = test::must(platform::InstanceLock::try_acquire("vumo_studio")).value();
    boost::asio::io_context context_;
    boost::asio::local::stream_protocol::acceptor acceptor_{context_, pipe().native()};
};

TEST(SingleInstance, ARequestThatTheInstanceHasTakenGoesOnceAndFailsWithoutAnAnswer) {
    using Socket = FakeInstance::Socket;
    const auto read_line = [](Socket& connection) {
        std::string line;
        boost::asio::read_until(connection, boost::asio::dynamic_buffer(line), '\n');
    };
    const std::vector<std::pair<std::string, std::function<void(Socket&)>>> instances{
        {"reads it and hangs up", read_line},
        {"hangs up on it half read, and listens on",
         [](Socket& connection) {
             std::array<char, 1> byte{};
             boost::asio::read(connection, boost::asio::buffer(byte));
         }},
        {"answers with what is no answer",
         [&](Socket& connection) {
             read_line(connection);
             boost::asio::write(connection, boost::asio::buffer(std::string(R"({"type":"maybe"})"
                                                                            "\n")));
         }},
    };
    for (const auto& [instance, does] : instances) {
        FakeInstance running;
        auto second_start =
            std::async(std::launch::async, [] { return claim_or_forward({{"vumo-studio", "window", "list"}, "/"}); });
        auto connection = running.accept();
        does(connection);
        connection.close();

        EXPECT_THAT([&] { second_start.get(); },
                    testing::ThrowsMessage<std::runtime_error>(
                        "Failed to build the application: VUMO Studio is already running but did not answer"))
            << instance;
        EXPECT_EQ(running.requests_left(), 0) << instance;
    }
}

TEST(SingleInstance, AnAnswerThatDoesNotEndIsReadNoFurtherThanTheLongestLine) {
    FakeInstance running;
    auto second_start =
        std::async(std::launch::async, [] { return claim_or_forward({{"vumo-studio", "window", "list"}, "/"}); });
    auto connection = running.accept();
    std::size_t sent = 0;
    const std::string piece(64 * 1024, 'x');
    for (boost::system::error_code error; !error && sent < 64 * longest_line;) {
        sent += boost::asio::write(connection, boost::asio::buffer(piece), error);
    }
    connection.close();
    EXPECT_LT(sent, 2 * longest_line);
    EXPECT_THROW(second_start.get(), std::runtime_error);
}

} // namespace
} // namespace vumo::studio
