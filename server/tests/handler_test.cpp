#include <algorithm>
#include <optional>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "bus/self_changing_words.hpp"
#include "server/api/api.hpp"
#include "server/handler/task_runner.hpp"
#include "server/tests/scripted_bus.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::server {
namespace {

using namespace std::chrono_literals;
using bus::ErrorKind;
using bus::MemType;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr bus::VumoAddr module{0, 1};

class HandlerTest : public testing::Test {
protected:
    /// Starts a request; its answer appears in the result once it has come.
    template <typename Value>
    std::shared_ptr<std::optional<Value>> start(Async<Value> request) {
        auto answer = std::make_shared<std::optional<Value>>();
        boost::asio::co_spawn(line.io, std::move(request), [answer](std::exception_ptr failure, Value value) {
            if (!failure) {
                answer->emplace(std::move(value));
            }
        });
        line.settle();
        return answer;
    }

    auto read(bus::ParamNumber param) { return start(handle.read_param_request(module, MemType::Ram, param)); }

    auto read_range(bus::ParamRange range, bool as_text) {
        return start(handle.read_param_range_request(module, MemType::Ram, range, as_text));
    }

    ScriptedBus line;
    VumoHandle handle = line.state.get_or_create_bus_handle(SerialConnectionKey{"port"});
};

TEST_F(HandlerTest, AValueOrAnErrorIsServedAgainFor250Milliseconds) {
    EXPECT_EQ(*read(5), 0x1234);
    line.answer = [](const auto&) { return std::nullopt; };
    line.now += 249ms;
    EXPECT_EQ(*read(5), 0x1234);
    line.now += 1ms;
    EXPECT_EQ(*read(5), bus::fail(ErrorKind::Silent));
    EXPECT_EQ(*read(5), bus::fail(ErrorKind::Silent));
    EXPECT_EQ(line.exchanges, 2);
}

TEST_F(HandlerTest, ACacheHitOvertakesASlowOperation) {
    read(5);
    line.hold();
    const auto slow = read(6);
    EXPECT_EQ(*read(5), 0x1234);
    EXPECT_FALSE(*slow);
    line.release();
    EXPECT_EQ(*slow, 0x1234);
}

TEST_F(HandlerTest, ATaskThatHadToWaitTakesAResultOfUpToFiveSeconds) {
    read(1);
    line.now += 1ms;
    read(2);
    line.now += 4999ms;
    line.hold();
    const std::array answers = {read(9), read(1), read(2), read(3), read(3)};
    EXPECT_EQ(line.exchanges, 3) << "one operation at a time";
    EXPECT_FALSE(*answers[2]);
    line.release();
    for (const auto& answer : answers) {
        EXPECT_EQ(*answer, 0x1234);
    }
    EXPECT_EQ(line.exchanges, 5) << "1 was too old, and 3 was read once";
}

TEST_F(HandlerTest, AReadStraightAfterAWriteSeesWhatTheModuleReported) {
    read(5);
    line.answer = [](const auto&) { return "0007"; };
    const auto write_then_read = [&]() -> VumoHandle::Answer<bus::Word> {
        co_await handle.write_param_request(module, MemType::Ram, 5, 9);
        co_return co_await handle.read_param_request(module, MemType::Ram, 5);
    };
    EXPECT_EQ(*start(write_then_read()), 7);
    EXPECT_EQ(line.exchanges, 2);
}

TEST_F(HandlerTest, AReadAskedForAfterAWriteOfItsWordIsNotAnsweredWithWhatCameBefore) {
    // Another client's read that comes while a write has the bus, or waits for it, would otherwise be given the word
    // as it was before the write, and a writer that changes some of its bits would write the others back.
    const auto write = [&](bus::ParamNumber param) {
        return start(handle.write_param_request(module, MemType::Ram, param, 9));
    };
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "the write waits behind another task" : "the write has the bus");
        line.answer = [](const auto&) { return "1234"; };
        line.now += 1s;
        read(5);
        read(6);
        line.hold();
        line.answer = [](const auto&) { return "0009"; };
        if (queued) {
            read(7);
        }
        write(5);
        const auto same_word = read(5);
        const auto other_word = read(6);
        EXPECT_FALSE(*same_word);
        EXPECT_EQ(*other_word, 0x1234) << "a word that the write leaves is still served at once";
        line.release();
        EXPECT_EQ(*same_word, 9) << "the unit's answer to the write";
    }
    EXPECT_EQ(line.exchanges, 7) << "each read of 5 that waited was answered by the write's answer";
}

TEST_F(HandlerTest, NothingReadBeforeAWriteMovedOrRestartedAUnitIsServedForWhereItWasOrWentTo) {
    constexpr bus::VumoAddr moved_to{0, 30};
    const auto read_at = [&](bus::VumoAddr unit) { return start(handle.read_param_request(unit, MemType::Ram, 5)); };
    unsigned answering = module.station;
    line.answer = [&](const auto& telegram) -> std::optional<std::string> {
        return telegram.station == answering ? std::optional{"1E00"} : std::nullopt;
    };
    EXPECT_EQ(*read_at(moved_to), bus::fail(ErrorKind::Silent));
    EXPECT_EQ(*read_at(module), 0x1E00);

    const auto moving = [&]() -> VumoHandle::Answer<bus::Word> {
        co_await handle.write_param_request(module, MemType::Eeprom, 1, 0x1E00);
        answering = moved_to.station;
        co_return co_await handle.read_param_request(moved_to, MemType::Ram, 5);
    };
    EXPECT_EQ(*start(moving()), 0x1E00) << "it answers where it went";
    EXPECT_EQ(*read_at(module), bus::fail(ErrorKind::Silent)) << "and no longer where it was";
    EXPECT_EQ(line.exchanges, 5);

    // A restart changes no address, but what the unit held before it need not hold after it.
    start(handle.write_param_request(moved_to, MemType::Eeprom, 0, bus::restart_command));
    read_at(moved_to);
    EXPECT_EQ(line.exchanges, 7);
    // Any other write leaves the rest of what is known of the unit to be served.
    start(handle.write_param_request(moved_to, MemType::Ram, 6, 0x1E00));
    read_at(moved_to);
    EXPECT_EQ(line.exchanges, 8);
}

// A page that cannot tell whether its write was taken judges it by the next read that the unit answers: only a read
// that came while the write had the bus may be given the word from before it, and none is given the write's error.
TEST_F(HandlerTest, AReadAfterAWriteWithoutAnAnswerAsksTheUnit) {
    for (const auto failure : {ErrorKind::Silent, ErrorKind::InvalidReply, ErrorKind::NetworkError}) {
        SCOPED_TRACE(bus::error_kind_title(failure));
        line.now += 1s;
        line.failure.reset();
        line.answer = [](const auto&) { return "1234"; };
        EXPECT_EQ(*read(5), 0x1234);
        line.hold();
        const auto written = start(handle.write_param_request(module, MemType::Ram, 5, 9));
        line.failure = failure;
        line.release();
        ASSERT_TRUE(*written);
        EXPECT_EQ(**written, bus::fail(failure));

        // The unit took the write, though its answer was lost.
        line.failure.reset();
        line.answer = [](const auto&) { return "0009"; };
        const auto exchanges = line.exchanges;
        EXPECT_EQ(*read(5), 9);
        EXPECT_EQ(line.exchanges, exchanges + 1);
    }
}

TEST_F(HandlerTest, AFailedRangeWriteLeavesNoneOfItsWordsToBeServed) {
    EXPECT_EQ(*read_range({5, 8}, false), (bus::Words{0x1234, 0x1234, 0x1234}));
    unsigned writes = 0;
    line.answer = [&](const auto&) { return ++writes == 2 ? std::nullopt : std::optional<std::string>{"0001"}; };
    EXPECT_EQ(*start(handle.write_param_range_request(module, MemType::Ram, {5, 8}, {1, 1, 1})),
              bus::fail(ErrorKind::Silent));
    line.answer = [](const auto&) { return "0001"; };
    EXPECT_EQ(*read(5), 1);
    EXPECT_EQ(*read(6), 1) << "not the write's silence";
    EXPECT_EQ(*read(7), 1) << "not the word from before the write";
}

TEST_F(HandlerTest, NothingReadBeforeARawTelegramIsServedAfterIt) {
    constexpr bus::VumoAddr other{0, 2};
    EXPECT_EQ(*read(5), 0x1234);
    EXPECT_EQ(*start(handle.read_param_request(other, MemType::Eeprom, 5)), 0x1234);
    line.answer = [](const auto&) { return "0009"; };
    const auto telegram = bus::frame_telegram_word({.unit = module}, 0x1234);
    EXPECT_TRUE(*start(handle.general_message_request(telegram, true)));
    EXPECT_EQ(*read(5), 9);
    EXPECT_EQ(*start(handle.read_param_request(other, MemType::Eeprom, 5)), 9) << "its bytes may name any unit";
}

TEST_F(HandlerTest, NothingReadBeforeAWriteToAllModulesIsServedAfterIt) {
    constexpr bus::VumoAddr other{0, 2};
    const auto read_other = [&] { return start(handle.read_param_request(other, MemType::Ram, 5)); };
    const auto expect_fresh_reads_after = [&](auto write) {
        line.now += 1s;
        line.answer = [](const auto&) { return "1234"; };
        EXPECT_EQ(*read(5), 0x1234);
        EXPECT_EQ(*read_other(), 0x1234);
        // Every module takes it, and none answers.
        line.answer = [](const auto& telegram) -> std::optional<std::string> {
            return telegram.station == 0 ? std::nullopt : std::optional<std::string>{"0009"};
        };
        EXPECT_FALSE(**start(std::move(write)));
        EXPECT_EQ(*read(5), 9);
        EXPECT_EQ(*read_other(), 9);
    };
    expect_fresh_reads_after(handle.write_param_request(bus::ZeroLong{}, MemType::Ram, 5, 9));
    expect_fresh_reads_after(handle.write_param_bit_request(bus::ZeroShort{}, MemType::Ram, 5, 3, true));
    expect_fresh_reads_after(handle.write_param_range_request(bus::ZeroLong{}, MemType::Ram, {5, 6}, {9}));
}

TEST_F(HandlerTest, ARangeIsServedOnlyWhenEveryWordOfItIsAtHand) {
    line.answer = [&](const auto&) { return line.exchanges == 2 ? "4300" : "4142"; };
    const bus::Words text = {0x4142, 0x4300};
    EXPECT_EQ(*read_range({0, 4}, true), text);
    EXPECT_EQ(*read_range({0, 4}, true), text);
    EXPECT_EQ(line.exchanges, 2);
    read_range({0, 4}, false);
    EXPECT_EQ(line.exchanges, 6);

    line.answer = [](const auto&) { return std::nullopt; };
    start(handle.write_param_range_request(module, MemType::Ram, {2, 4}, {1, 2}));
    EXPECT_EQ(*read(2), bus::fail(ErrorKind::Silent));
    EXPECT_EQ(*read(3), bus::fail(ErrorKind::Silent));
    EXPECT_EQ(line.exchanges, 9) << "the failed write left its words unknown";
    EXPECT_EQ(*read_range({0, 9}, false), bus::fail(ErrorKind::Silent));
    EXPECT_EQ(line.exchanges, 9);
}

TEST_F(HandlerTest, AnEnquiryOfAnyAgeLetsARangeBeReadInRuns) {
    line.answer = [](const auto&) { return "QX2 V3.86:9AF"; };
    start(handle.type_enquiry_request(module));
    line.now += 1h;
    line.answer = [](const auto&) { return "000100020003"; };
    EXPECT_EQ(*read_range({0, 3}, false), (bus::Words{1, 2, 3}));
    EXPECT_EQ(line.exchanges, 2);
}

TEST_F(HandlerTest, ConnectionsShareNothingUnlessTheirKeysAreEqual) {
    read(5);
    handle = line.state.get_or_create_bus_handle(SerialConnectionKey{"port", 4800});
    read(5);
    EXPECT_EQ(line.exchanges, 1);
    handle = line.state.get_or_create_bus_handle(SerialConnectionKey{"port", 9600});
    read(5);
    EXPECT_EQ(line.exchanges, 2);
}

TEST_F(HandlerTest, DisconnectWaitsItsTurnAndKeepsTheCache) {
    line.hold();
    read(5);
    handle.disconnect_request();
    line.settle();
    EXPECT_EQ(line.disconnects, 0);
    line.release();
    EXPECT_EQ(line.disconnects, 1);
    read(5);
    EXPECT_EQ(line.exchanges, 1);
}

TEST_F(HandlerTest, AHandlerThatFailsAnswers500AndIsReplaced) {
    const auto token = AuthToken::random();
    const auto credentials = "Bearer " + token.text();
    const Request request{
        .method = "GET", .target = "/serial/COM1/units/0:1/ram/param/5", .headers = {{"Authorization", credentials}}};
    const Api api{line.state, token};
    const auto status = [](const auto& reply) { return std::get<Response>(reply->value()).status; };

    line.hold();
    line.answer = [](const auto&) -> std::string { throw std::logic_error("defect"); };
    const auto running = start(api.handle(request));
    const auto waiting = start(api.handle(request));
    line.release();
    EXPECT_EQ(status(running), Status::InternalServerError);
    EXPECT_EQ(status(waiting), Status::InternalServerError);

    line.answer = [](const auto&) { return "0001"; };
    EXPECT_EQ(status(start(api.handle(request))), Status::Ok);
}

TEST_F(HandlerTest, TheLogShowsTasksButNotWhatTheyWrite) {
    const test::CapturedLog log;
    start(handle.write_param_request(module, MemType::Eeprom, 77, 4711));
    EXPECT_THAT(log.text(), HasSubstr("Hander loop got task: Some(ModuleTask"));
    EXPECT_THAT(log.text(), HasSubstr("77"));
    EXPECT_THAT(log.text(), testing::Not(HasSubstr("4711")));
}

// A laptop taken to another building, or a central unit swapped, answers behind the same host and port: a read that
// waited behind the task that found the new unit is not served what the old building's module held there.
TEST(HandlerOverTheNetwork, ServesNothingOfTheUnitsThatWereThereBeforeAnotherCentralUnit) {
    constexpr bus::ParamNumber spare = 100;
    using Answer = std::optional<bus::Result<bus::Word>>;
    const auto plan = [](const char* central) {
        return sim::parse_scenario(
            fmt::format(R"({{"central": {}, "modules": [{{"type": "QX2", "address": "00:01"}}]}})", central));
    };
    boost::asio::io_context io;
    bus::Instant now{};
    State state(
        io.get_executor(),
        [&](const ConnectionAddress& address) { return make_task_runner(io.get_executor(), address, {}); },
        [&] { return now; }, 1h);
    std::optional<sim::Simulator> building;
    building.emplace(plan(R"({"type": "VR2", "firmware": "2.2"})"));
    const auto port = building->net_port();
    building->module("00:01").write_words(MemType::Ram, spare, {1});
    const auto handle = state.get_or_create_bus_handle(NetConnectionKey{building->net_host(), port});
    const auto start = [&](const Target& target, Answer& answer) {
        boost::asio::co_spawn(io, handle.read_param_request(target, MemType::Ram, spare),
                              [&answer](std::exception_ptr, bus::Result<bus::Word> result) { answer = result; });
    };
    const auto run_until_answered = [&](const std::vector<Answer*>& answers) {
        io.restart();
        while (std::ranges::any_of(answers, [](const Answer* answer) { return !*answer; })) {
            ASSERT_NE(io.run_one_for(std::chrono::seconds(30)), 0U);
        }
    };

    // The unit behind the connection is known once a request has gone to the central unit.
    Answer first_central;
    Answer first;
    start(std::nullopt, first_central);
    start(module, first);
    run_until_answered({&first_central, &first});
    EXPECT_TRUE(first_central && *first_central);
    EXPECT_EQ(first, 1);
    building.reset();
    building.emplace(plan(R"({"type": "KV3", "address": "00:05", "firmware": "1.40"})"),
                     sim::Options{.net_port = port});
    building->module("00:01").write_words(MemType::Ram, spare, {2});
    now += 1s;
    // The first request to the central unit may only find out that the old connection has gone. The one that finds
    // the new unit is given up, as it named the old one's address.
    Answer central;
    start(std::nullopt, central);
    run_until_answered({&central});
    // The module's read comes while the central unit's is carried out, and waits for it. Neither is served on arrival.
    now += 1s;
    Answer central_again;
    Answer waited;
    start(std::nullopt, central_again);
    start(module, waited);
    run_until_answered({&central_again, &waited});
    EXPECT_EQ(waited, 2);
}

TEST(ResultCache, KeepsUnitsAndMemoriesApart) {
    ResultCache cache;
    cache.apply({std::nullopt, bus::ParamUpdate{MemType::Ram, 5, 1}}, {});
    cache.apply({module, bus::ParamUpdate{MemType::Eeprom, 5, 2}}, {});

    std::vector<bus::Word> served;
    const auto tx = [&](bus::Result<bus::Word> word) { served.push_back(word.value()); };
    for (const auto mem_type : {MemType::Ram, MemType::Eeprom}) {
        std::array<bus::NetTask, 3> reads = {bus::ModuleTask{bus::ReadParam{module, mem_type, 5, tx}},
                                             bus::ModuleTask{bus::ReadParam{bus::VumoAddr{0, 2}, mem_type, 5, tx}},
                                             bus::ReadCentralParam{mem_type, 5, tx}};
        for (auto& task : reads) {
            cache.dispatch_handler_task(task, {}, 1s);
        }
    }
    EXPECT_THAT(served, ElementsAre(1, 2));
}

} // namespace
} // namespace vumo::server
