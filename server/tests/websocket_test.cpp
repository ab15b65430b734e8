#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>

#include "server/tests/building_fixture.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

Frame text(std::string payload) {
    return {Frame::Text, std::move(payload)};
}

Frame authenticate(const std::string& token) {
    return text(R"({"type":"authenticate","token":")" + token + "\"}");
}

Frame set_active(const std::string& names) {
    return text(R"({"type":"setActiveDataPoints","activeDataPoints":[)" + names + "]}");
}

/// Passes over every frame before it.
Frame next_frame(Client& client, Frame::Opcode opcode, std::string_view containing = "") {
    const auto deadline = std::chrono::steady_clock::now() + 3 * test::patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto frame = client.read_frame(); frame.opcode == opcode && frame.payload.contains(containing)) {
            return frame;
        }
    }
    throw std::runtime_error(fmt::format("No frame with {}", containing));
}

std::string state_with(Client& client, std::string_view part) {
    return next_frame(client, Frame::Text, part).payload;
}

Client open_socket(const TestServer& server, const std::string& connection) {
    auto client = server.upgrade(connection);
    EXPECT_EQ(client.read_answer().status, 101);
    return client;
}

Client join(const TestServer& server, const std::string& connection, int expected_id = 0) {
    auto client = open_socket(server, connection);
    client.send(authenticate(server.token.text()));
    EXPECT_EQ(client.read_frame(), text(fmt::format(R"({{"clientId":"{}"}})", expected_id)));
    return client;
}

using WebSocketTest = BuildingTest;

TEST_F(WebSocketTest, AnyFirstMessageButTheTokenClosesItAndStartsNothing) {
    const test::CapturedLog log;
    for (const auto& first : {authenticate(server.token.text().substr(0, 43)), set_active(""), text("{"),
                              Frame{Frame::Binary, authenticate(server.token.text()).payload}, Frame{Frame::Pong}}) {
        auto client = open_socket(server, serial);
        client.send({Frame::Ping, "still there?"});
        EXPECT_EQ(client.read_frame(), (Frame{Frame::Pong, "still there?"}));
        client.send(first);
        EXPECT_EQ(client.read_frame(), Frame{Frame::Close}) << first.payload;
        client.send(Frame{Frame::Close});
        EXPECT_TRUE(client.is_at_end());
    }
    EXPECT_THAT(log.text(), HasSubstr("Invalid auth token; closing ws"));
    EXPECT_THAT(log.text(), HasSubstr("Unauthenticated request; closing ws"));
    EXPECT_THAT(log.text(), Not(HasSubstr("Starting VUMO Agent")));
}

TEST_F(WebSocketTest, ClientsSeeEachOtherComeAskAndGo) {
    auto first = join(server, serial, 0);
    auto second = join(server, serial, 1);
    second.send(set_active(R"("plc","fwVer","plc")"));
    state_with(first, R"("activeDataPoints":["plc","fwVer","plc"]})");

    const Frame going_away{Frame::Close, "\x03\xE9window closed"};
    second.send(going_away);
    EXPECT_EQ(next_frame(second, Frame::Close), going_away);
    for (const auto& reason :
         {Frame{Frame::Close}, Frame{Frame::Close, "\x03\xE8"}, Frame{Frame::Close, "\x0F\xA0not yet"}}) {
        auto unauthenticated = open_socket(server, serial);
        unauthenticated.send(reason);
        EXPECT_EQ(next_frame(unauthenticated, Frame::Close), reason);
    }
    EXPECT_THAT(state_with(first, R"([]}},"scanStartTime")"), Not(HasSubstr(R"("1":)")));
}

TEST_F(WebSocketTest, ABadMessageIsPassedOverAndABadFrameClosesOnlyItsOwnSocket) {
    const test::CapturedLog log;
    auto other = join(server, serial, 0);
    auto client = join(server, serial, 1);
    for (const auto& frame : {text("[]"), Frame{Frame::Binary}, authenticate("again"), set_active(R"("option")")}) {
        client.send(frame);
    }
    state_with(client, R"(["option"])");
    client.send(Frame{Frame::Reserved});
    next_frame(client, Frame::Close);
    {
        const auto closed = std::move(client);
    }

    EXPECT_TRUE(test::eventually([&] { return log.text().contains("Ws recieved error: "); }));
    EXPECT_THAT(log.text(), HasSubstr("Invalid request: data did not match"));
    EXPECT_THAT(log.text(), HasSubstr("No support for binary messages"));
    other.send(set_active(R"("variant")"));
    state_with(other, R"(["variant"]}},)");
}

TEST_F(WebSocketTest, OnlyAClientThatAnswersPingsStays) {
    TestServer hasty{{.heartbeat_period = 5ms, .serial_reply_timeout = 5min}};
    auto answering = join(hasty, serial, 0);
    auto mute = join(hasty, serial, 1);
    hasty.advance(10s);
    next_frame(answering, Frame::Ping);
    answering.send(Frame{Frame::Pong});
    for (auto* client : {&answering, &mute}) {
        client->send(set_active(R"("plc")"));
    }
    state_with(answering, R"(["plc"]},"1":)");
    state_with(mute, R"(["plc"]}},)");

    hasty.advance(1ms);
    EXPECT_EQ(next_frame(mute, Frame::Close), Frame{Frame::Close});
    answering.send(set_active(R"("watchdog")"));
    state_with(answering, R"(["watchdog"]}},)");
}

TEST_F(WebSocketTest, AClientThatFallsSilentIsCutOffWithOrWithoutTheToken) {
    const test::CapturedLog log;
    TestServer hasty{{.heartbeat_period = 5ms, .serial_reply_timeout = 5min}};
    // A text frame that announces 60 bytes and brings 13.
    const std::string part_of_a_frame{"\x81\xBC\0\0\0\0{\"type\":\"auth", 19};
    auto silent = open_socket(hasty, serial);
    auto stuck = open_socket(hasty, serial);
    stuck.send(part_of_a_frame);
    auto pinging = open_socket(hasty, serial);
    auto joined = join(hasty, serial, 0);
    auto joined_and_stuck = join(hasty, serial, 1);
    joined_and_stuck.send(part_of_a_frame);

    hasty.advance(10s);
    pinging.send({Frame::Ping, "let me stay"});
    EXPECT_EQ(pinging.read_frame(), (Frame{Frame::Pong, "let me stay"}));
    hasty.advance(1ms);
    for (auto* client : {&silent, &stuck, &pinging, &joined, &joined_and_stuck}) {
        EXPECT_EQ(next_frame(*client, Frame::Close), Frame{Frame::Close});
        EXPECT_TRUE(client->is_at_end());
    }
    const std::string_view cut_off = "Client has not sent heartbeat in over 10s; disconnecting";
    const auto lines = log.text();
    int times = 0;
    for (auto at = lines.find(cut_off); at != std::string::npos; at = lines.find(cut_off, at + 1)) {
        ++times;
    }
    EXPECT_EQ(times, 5);
}

TEST_F(WebSocketTest, TheLastToLeaveFreesThePortWhileAStrangerLingers) {
    const auto is_port_free = [&] {
        const platform::Descriptor port{::open(building.serial_path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)};
        return port && ::flock(port.get(), LOCK_EX | LOCK_NB) == 0;
    };
    TestServer scanning;
    const auto stranger = open_socket(scanning, serial);
    for (int round = 0; round < 2; ++round) {
        {
            auto client = join(scanning, serial, 0);
            state_with(client, R"("modules":[["00:01")");
            EXPECT_FALSE(is_port_free());
        }
        ASSERT_TRUE(test::eventually(is_port_free));
        scanning.advance(1s);
    }
}

TEST(Agent, ReadsEveryDataPointOfAFullBusAndNoticesAnUnpluggedModule) {
    const sim::Simulator building{sim::load_scenario("full-bus")};
    TestServer server;
    auto client = join(server, "/net/" + building.net_address());
    client.send(set_active(
        R"("deviceType","fwVer","variant","option","plcVer","serialNr","plc","moduleId","centralId","watchdog")"));
    state_with(client, R"("watchdog"]})");
    const auto state = state_with(client, R"("finishedScanning":true,"finishedReadingDataPoints":true)");
    EXPECT_THAT(state, Not(HasSubstr("unread")));
    for (const auto& module : building.modules()) {
        EXPECT_TRUE(state.contains(fmt::format(R"(["{}",{{"dataPoints":{{"deviceType":"{}")",
                                               bus::format_vumo_addr(module.address()), module.type())));
    }

    const auto unplugged = building.modules().back();
    unplugged.set_plugged(false);
    server.advance(6s);
    state_with(client,
               fmt::format(R"(["{}",{{"error":{{"type":"/errors/silent")", bus::format_vumo_addr(unplugged.address())));
}

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t times = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++times;
    }
    return times;
}

/// Fails the test where a state before the one wanted holds `never`.
std::string state_with_none_before(Client& client, std::string_view part, std::string_view never) {
    while (true) {
        auto state = state_with(client, "");
        EXPECT_FALSE(state.contains(never)) << never << " before " << part;
        if (state.contains(part)) {
            return state;
        }
    }
}

TEST(Agent, TellsASerialLineOnWhichNothingAnswersAndHearsItBack) {
    const std::string_view found = R"(["00:05",{"dataPoints")";
    const std::string_view silent = R"(["00:05",{"error":{"type":"/errors/silent")";
    const std::string_view line_silent = R"({"error":{"type":"/errors/bus-shorted")";
    struct Case {
        std::string_view name;
        bool echo = false;
        bool with_module = true;
        /// Whether anything on the line can tell that it has gone quiet; with neither an echo nor a module, no.
        bool tells = true;
    };
    for (const auto& [name, echo, with_module, tells] :
         {Case{"a module behind an adapter without an echo"}, Case{"a module behind an adapter with an echo", true},
          Case{"no module, and an echo", true, false}, Case{"no module and no echo", false, false, false}}) {
        SCOPED_TRACE(name);
        sim::Simulator building{
            sim::parse_scenario(with_module
                                    ? R"({"modules": [{"type": "QX2", "firmware": "3.86", "address": "00:05"}]})"
                                    : R"({"modules": []})"),
            {.echo = echo}};
        TestServer server;
        // At the highest rate, so that a round of 252 silent addresses takes a few seconds.
        auto client = join(server, serial_connection_path(building.serial_path() + ":38400"));
        // The clock that tells the cache's answers old also times the heartbeat.
        const auto wait = [&] {
            server.advance(6s);
            client.send({Frame::Ping, "still there"});
        };
        auto state = state_with(client, R"("finishedScanning":true)");
        EXPECT_THAT(state, Not(HasSubstr(line_silent))) << "a line that answers is not silent";
        EXPECT_EQ(state.contains(found), with_module);
        // The central unit answers on the bus too.
        const auto modules = count(state, R"({"dataPoints")");

        building.set_faults({.short_circuit = sim::ShortCircuit::ToGround});
        // Past the cache's answers, and past the interval between two questions to a line with no module on it.
        wait();
        if (!tells) {
            state = state_with(client, R"("scanningAddress":null)");
            wait();
            state = state_with(client, R"("modules":[["00:01",{"error":{"type":"/errors/silent")");
            EXPECT_THAT(state, Not(HasSubstr(line_silent)));
            continue;
        }
        // Without a module, at the address that was asked when the line fell silent, and there alone.
        const auto shorted = with_module ? fmt::format(R"(["00:05",{})", line_silent) : std::string{line_silent};
        // The module that answered never reads as an address that holds none.
        state = with_module ? state_with_none_before(client, shorted, silent) : state_with(client, shorted);
        EXPECT_THAT(state, HasSubstr(R"("finishedScanning":true)"));
        // A state follows every probe, so these span the addresses at least once, each probed during the short.
        wait();
        for (int probes = 0; probes < 300; ++probes) {
            state = state_with(client, "");
            ASSERT_LE(count(state, line_silent), std::max<std::size_t>(modules, 1)) << "empty addresses stay silent";
            ASSERT_FALSE(with_module && state.contains(silent));
        }

        building.set_faults({});
        wait();
        if (with_module) {
            state_with_none_before(client, found, silent);
        } else {
            state_with(client, R"(["00:01",{"error":{"type":"/errors/silent")");
        }
    }
}

TEST(Agent, TellsAModuleThatFallsSilentAsGoneWhereAnotherStillAnswersBehindAnAdapterWithoutAnEcho) {
    const sim::Simulator building{
        sim::parse_scenario(R"({"modules": [{"type": "QX2", "firmware": "3.86", "address": "00:05"}]})")};
    TestServer server;
    auto client = join(server, serial_connection_path(building.serial_path() + ":38400"));
    state_with(client, R"("finishedScanning":true)");
    // The central unit answers at its own address, but neither it nor the module answers the line's own question.
    building.module("00:05").set_plugged(false);
    server.advance(6s);
    client.send({Frame::Ping, "still there"});
    state_with_none_before(client, R"(["00:05",{"error":{"type":"/errors/silent")", "/errors/bus-shorted");
}

} // namespace
} // namespace vumo::server
