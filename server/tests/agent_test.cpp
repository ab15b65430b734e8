#include <set>

#include <gmock/gmock.h>

#include "server/agent/agent.hpp"
#include "server/tests/scripted_bus.hpp"

namespace vumo::server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

class AgentTest : public testing::Test {
protected:
    /// Puts one module at 00:01, whose every text is "A" and whose watchdog is 30 steps.
    void plug_in(std::string identity) {
        line.answer = [this, identity](const ScriptedBus::Telegram& telegram) -> std::optional<std::string> {
            line.now += 1s;
            if (telegram.station != 1 || telegram.payload.contains('L')) {
                return std::nullopt;
            }
            if (telegram.payload == "\x05\x05") {
                return identity;
            }
            return telegram.payload == bus::encode_param_header(bus::MemType::Eeprom, 3) ? watchdog : "4100";
        };
    }

    bool reaches(std::string_view part_of_state) {
        return line.run_until([&] { return agent->state()->contains(part_of_state); });
    }

    std::shared_ptr<Agent> get_agent() { return line.state.get_or_create_agent(SerialConnectionKey{"port"}); }

    ScriptedBus line;
    std::string watchdog = "1E05";
    std::shared_ptr<Agent> agent = get_agent();
};

TEST_F(AgentTest, WorksFromTheFirstClientToTheLastAndIsThenReplaced) {
    plug_in("QX2 V3.86:9AF");
    line.settle();
    EXPECT_EQ(line.exchanges, 0);

    EXPECT_EQ(agent->connect([] {}), 0);
    EXPECT_EQ(get_agent()->connect([] {}), 1);
    agent->client_left(0);
    agent->set_active_data_points(0, {DataPoint::Plc});
    EXPECT_TRUE(reaches(R"("scanningAddress":"00:09")"));
    EXPECT_THAT(*agent->state(), Not(HasSubstr(R"("0":)"))) << "a client that has left asks for nothing";
    EXPECT_EQ(line.disconnects, 0);

    agent->client_left(1);
    line.settle();
    EXPECT_EQ(line.disconnects, 1);
    EXPECT_NE(get_agent(), agent) << "although the old one is still held";
}

TEST_F(AgentTest, ReadsWhatAClientAddsAndKeepsItFresh) {
    plug_in("N27 V1.00:8A0");
    const auto client = agent->connect([] {});
    EXPECT_TRUE(reaches(R"("scanningAddress":"00:09")"));
    EXPECT_THAT(*agent->state(), HasSubstr(R"("watchdog":"unread")"));

    agent->set_active_data_points(client, {DataPoint::ModuleId, DataPoint::Watchdog});
    EXPECT_TRUE(reaches(R"("watchdog":{"value":7.5,)"));
    EXPECT_THAT(*agent->state(), HasSubstr(R"("plc":"unread","moduleId":{"value":"A",)"));
    watchdog = "7800";
    EXPECT_TRUE(reaches(R"("watchdog":{"value":30.0,)"));
    EXPECT_THAT(*agent->state(), HasSubstr(R"("finishedScanning":false)")) << "refreshing shares the bus with the scan";
}

TEST_F(AgentTest, ReprobingAModuleForAClientLeavesTheOtherAddressesTheirTurn) {
    plug_in("QX2 V3.86:9AF");
    std::size_t other_probes = 0;
    line.answer = [answer = line.answer, &other_probes](const ScriptedBus::Telegram& telegram) {
        other_probes += telegram.station != 1 ? 1 : 0;
        return answer(telegram);
    };
    agent->set_active_data_points(agent->connect([] {}), {DataPoint::DeviceType});
    ASSERT_TRUE(reaches(R"("finishedScanning":true)"));
    const auto probes_after_scan = other_probes;
    EXPECT_TRUE(line.run_until([&] { return other_probes >= probes_after_scan + 20; }));
}

TEST_F(AgentTest, ANewModuleThatAnswersInShortFormDoesNotKeepItReadingForEver) {
    plug_in("QX3 V1.00:8A0");
    agent->set_active_data_points(agent->connect([] {}), {DataPoint::Variant, DataPoint::SerialNr});
    EXPECT_TRUE(reaches(R"("variant":"notSupported","option":"notSupported","plcVer":"notSupported",)"
                        R"("serialNr":"notSupported")"));
    EXPECT_THAT(*agent->state(), HasSubstr(R"("finishedReadingDataPoints":true)"));
}

TEST_F(AgentTest, WithoutAnEchoAModuleThatAnswersTellsThatTheLineCarriesTelegrams) {
    // Neither module answers the line's own question.
    line.line_failure = bus::ErrorKind::Silent;
    std::set<unsigned> answering{1, 2};
    line.answer = [&](const ScriptedBus::Telegram& telegram) -> std::optional<std::string> {
        line.now += 1s;
        return answering.contains(telegram.station) ? std::optional<std::string>{"QX2 V3.86:9AF"} : std::nullopt;
    };
    agent->connect([] {});
    EXPECT_TRUE(reaches(R"("finishedScanning":true)"));

    answering.erase(1);
    EXPECT_TRUE(reaches(R"(["00:01",{"error":{"type":"/errors/silent")"));
    EXPECT_THAT(*agent->state(), Not(HasSubstr("bus-shorted")));
    answering.clear();
    EXPECT_TRUE(reaches(R"(["00:02",{"error":{"type":"/errors/bus-shorted")"));
}

TEST_F(AgentTest, TellsAModuleThatFallsSilentFromTheLineAsItIsNow) {
    std::set<unsigned> answering{1, 2};
    // Once set, the line is shorted right after module 2 has answered, and the clock stops.
    bool short_after_2 = false;
    line.answer = [&](const ScriptedBus::Telegram& telegram) -> std::optional<std::string> {
        line.now += answering.empty() ? 0s : 1s;
        const bool answers = answering.contains(telegram.station);
        if (short_after_2 && telegram.station == 2) {
            answering.clear();
        }
        return answers ? std::optional<std::string>{"QX2 V3.86:9AF"} : std::nullopt;
    };
    agent->connect([] {});
    ASSERT_TRUE(reaches(R"("finishedScanning":true)"));

    // A module pulled while the adapter echoes, and again once it has stopped: only a module can then tell that the
    // line still carries telegrams.
    for (const auto echo : {true, false}) {
        line.line_failure = echo ? std::nullopt : std::optional{bus::ErrorKind::Silent};
        answering.erase(1);
        EXPECT_TRUE(reaches(R"(["00:01",{"error":{"type":"/errors/silent")"));
        EXPECT_THAT(*agent->state(), Not(HasSubstr("bus-shorted"))) << "module 2 still answers";
        answering.insert(1);
        ASSERT_TRUE(reaches(R"(["00:01",{"dataPoints")"));
    }

    // What module 2 answered a moment before the short, and what the cache still holds, is no answer now.
    short_after_2 = true;
    bool was_silent = false;
    EXPECT_TRUE(line.run_until([&] {
        was_silent = was_silent || agent->state()->contains(R"(["00:01",{"error":{"type":"/errors/silent")");
        return agent->state()->contains(R"(["00:01",{"error":{"type":"/errors/bus-shorted")");
    })) << *agent->state();
    EXPECT_FALSE(was_silent) << *agent->state();
}

TEST_F(AgentTest, WithoutAnEchoALoneModuleThatIsSilentOnAReadStillTellsThatTheLineCarriesTelegrams) {
    line.line_failure = bus::ErrorKind::Silent;
    line.answer = [&](const ScriptedBus::Telegram& telegram) -> std::optional<std::string> {
        line.now += 1s;
        return telegram.station == 1 && telegram.payload == "\x05\x05" ? std::optional<std::string>{"QX2 V3.86:9AF"}
                                                                       : std::nullopt;
    };
    agent->set_active_data_points(agent->connect([] {}), {DataPoint::ModuleId});
    EXPECT_TRUE(line.run_until([&] {
        EXPECT_THAT(*agent->state(), Not(HasSubstr("bus-shorted")));
        return agent->state()->contains(R"("moduleId":{"error":{"type":"/errors/silent")");
    }));
}

TEST(AgentPause, FollowsEveryFailureThatDidNotReachTheBus) {
    using enum bus::ErrorKind;
    // The clock stands still, so once every address has been probed the cache has all the answers.
    const std::pair<bus::ErrorKind, std::size_t> addresses_before_pause[] = {
        {CentralUnreachable, 1}, {NetworkError, 1}, {VumoNetError, 1}, {Silent, 252}, {BusShorted, 252}};
    for (const auto& [kind, addresses] : addresses_before_pause) {
        SCOPED_TRACE(bus::to_string(kind));
        ScriptedBus line;
        line.failure = kind;
        std::size_t states = 0;
        const auto agent = line.state.get_or_create_agent(SerialConnectionKey{"port"});
        agent->connect([&] { ++states; });

        // One state tells of the client, one of the finished scan and one of the first cached answer.
        EXPECT_FALSE(line.run_until([&] { return states > addresses + 3; }));
        EXPECT_GT(states, addresses);
        agent->client_left(0);
        line.settle();
        EXPECT_EQ(line.disconnects, 1) << "the port is freed during a pause too";
    }
}

TEST(AgentPause, EndsAndTheScanGoesOn) {
    ScriptedBus line{1ms};
    line.failure = bus::ErrorKind::CentralUnreachable;
    const auto agent = line.state.get_or_create_agent(SerialConnectionKey{"port"});
    agent->connect([] {});
    while (!agent->state()->contains(R"("scanningAddress":"00:09")")) {
        ASSERT_EQ(line.io.run_one_for(1min), 1);
    }
}

TEST_F(AgentTest, EndsWithItsHandlerAndTellsItsClients) {
    line.answer = [](const auto&) -> std::string { throw std::logic_error("defect"); };
    bool told = false;
    agent->connect([&] { told = agent->has_ended(); });
    line.settle();
    EXPECT_TRUE(told);
    EXPECT_NE(get_agent(), agent);
}

} // namespace
} // namespace vumo::server
