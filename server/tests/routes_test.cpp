#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "bus/self_changing_words.hpp"
#include "bus/telegram.hpp"
#include "server/tests/building_fixture.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::server {
namespace {

using namespace std::chrono_literals;
using bus::MemType;
using testing::ElementsAre;
using testing::StartsWith;

constexpr auto silent_problem =
    R"({"type":"/errors/silent","title":"Silent error","detail":"Module did not respond to the request"})";

class RoutesTest : public BuildingTest {
protected:
    /// Every route that addresses a unit, checked against what the unit then holds.
    void expect_unit_routes(const std::string& path, const sim::UnitHandle& unit) {
        const std::array<std::string_view, 4> steps[] = {
            {"GET", "/eeprom/param/0x120", "", R"({"data":32769})"},
            {"GET", "/eeprom/param/288/bit/15", "", R"({"data":true})"},
            {"GET", "/eeprom/param/288/bit/1", "", R"({"data":false})"},
            {"GET", "/EEPROM/param/288-291", "", R"({"data":[32769,16640,3]})"},
            {"GET", "/eeprom/string/288-291", "", "{\"data\":\"€\\u0001A\"}"},
            {"PUT", "/eeprom/param/288", R"({"data":4})", R"({"data":4,"write_successful":true})"},
            {"PUT", "/eeprom/param/288/bit/0", R"({"data":true})", R"({"data":true,"write_successful":true})"},
            {"PUT", "/eeprom/param/289-291", R"({"data":[6,7]})", R"({"data":[6,7],"write_successful":true})"},
            {"PUT", "/eeprom/string/291-293", R"({"data":"äΩ"})",
             R"({"data":"ä?","write_successful":true,"char_was_replaced":true,"was_truncated":false})"},
            {"PUT", "/eeprom/string/293-294", R"({"data":"AB"})",
             R"({"data":"A","write_successful":true,"char_was_replaced":false,"was_truncated":true})"},
            {"POST", "/cfg", R"({"data":"#@raw\nP0126 0008"})", R"({"write_successful":true})"},
        };
        unit.write_words(MemType::Eeprom, 288, {0x8001, 0x4100, 3});
        for (const auto& [method, route, body, expected] : steps) {
            EXPECT_EQ(server.ask(fmt::format("{} {}{}", method, path, route), body), fmt::format("200 {}", expected))
                << route;
        }
        EXPECT_THAT(unit.read_words(MemType::Eeprom, 288, 7), ElementsAre(5, 6, 7, 0xE43F, 0, 0x4100, 8));
        EXPECT_THAT(server.ask("GET " + path + "/type-enquiry"), StartsWith(R"(200 {"data":")" + unit.type()));
    }

    void expect_general_message(const std::string& connection) {
        const auto telegram = bus::frame_telegram_byte({.unit = module.address()}, bus::enquiry_byte);
        const auto answer =
            server.ask("POST " + connection + "/message",
                       fmt::format(R"({{"message":[{}],"expect_reply":true}})", fmt::join(telegram, ",")));
        const auto seen = building.telegrams().back();
        EXPECT_EQ(seen.request, telegram);
        EXPECT_EQ(answer, fmt::format(R"(200 {{"data":[{}]}})", fmt::join(seen.reply, ",")));
    }

    /// Starts an upload as an event stream.
    Client upload(const std::string& connection, const std::string& script, const std::string& unit = "0:5") {
        auto client = server.send(server.request("POST " + connection + "/units/" + unit + "/cfg",
                                                 R"({"data":")" + script + "\"}", "Accept: */*\r\n"));
        auto head = client.read_answer();
        EXPECT_EQ(head.status, 200);
        EXPECT_EQ(head.headers["content-type"], "text/event-stream");
        EXPECT_EQ(head.headers["content-encoding"], "identity");
        return client;
    }

    static std::vector<std::string> events_of(Client client) {
        std::vector<std::string> events;
        for (auto event = client.read_chunk(); !event.empty(); event = client.read_chunk()) {
            events.push_back(event);
        }
        return events;
    }

    static std::string progress(std::string_view fraction, bool successful = true) {
        return fmt::format("event: progress\ndata: {{\"progress\":{},\"write_successful\":{}}}\n\n", fraction,
                           successful);
    }

    const std::string four_writes = "P0120 0001 0002 0003";
};

TEST_F(RoutesTest, AModuleOverTheSerialLine) {
    expect_unit_routes(serial + "/units/00%3A05", module);
    expect_general_message(serial);
    EXPECT_EQ(server.ask("GET " + serial + "/central"), R"(200 {"device_type":"J32","version":null})");
}

TEST_F(RoutesTest, AModuleOverTheNetwork) {
    expect_unit_routes(net + "/units/0:5", module);
    expect_general_message(net);
    EXPECT_EQ(server.ask("GET " + net + "/units/0:6/ram/string/0-4"), fmt::format("404 {}", silent_problem));
}

TEST_F(RoutesTest, TheCentralUnit) {
    expect_unit_routes(net + "/central", building.central());
    EXPECT_EQ(server.ask("GET " + net + "/central"), R"(200 {"device_type":"VR2","version":"2.2.0"})");
    EXPECT_EQ(server.ask("GET " + net + "/central/scan/0:60"), R"(200 {"data":true})");
    EXPECT_EQ(server.ask("GET " + net + "/central/scan/0:5"), R"(200 {"data":false})");
    building.set_faults({.short_circuit = sim::ShortCircuit::ToAc});
    EXPECT_EQ(
        server.ask("GET " + net + "/bus-status"),
        R"(200 {"double_addressing":false,"shorted_to_ground":false,"shorted_to_ac":true,"shorted_to_dc":false})");
}

TEST_F(RoutesTest, TheCentralUnitIsNotAnsweredForFromWhatWasKeptOnceItHasClosedTheConnection) {
    const auto identity = R"(200 {"device_type":"VR2","version":"2.2.0"})";
    const auto unreachable = StartsWith(R"(504 {"type":"/errors/central-unreachable")");
    ASSERT_EQ(server.ask("GET " + net + "/central"), identity);
    ASSERT_EQ(server.ask("GET " + net + "/central/scan/0:60"), R"(200 {"data":true})");
    // The server's clock stands still, so that all it read is young enough to be given.
    building.central().set_plugged(false);
    EXPECT_THAT(server.ask("GET " + net + "/central"), unreachable);
    EXPECT_THAT(server.ask("GET " + net + "/central/scan/0:60"), unreachable);
    EXPECT_THAT(server.ask("GET " + net + "/central"), unreachable);
    building.central().set_plugged(true);
    EXPECT_TRUE(test::eventually([&] { return server.ask("GET " + net + "/central") == identity; }));
    EXPECT_EQ(server.ask("GET " + net + "/central/scan/0:60"), R"(200 {"data":true})");
}

TEST_F(RoutesTest, FiftyClientsShareOneLineAndEachGetsItsOwnAnswer) {
    std::vector<Client> clients;
    for (bus::Word index = 0; index < 50; ++index) {
        module.write(MemType::Eeprom, 300 + index, index);
        clients.push_back(
            server.send(server.request(fmt::format("GET {}/units/0:5/eeprom/param/{}", serial, 300 + index))));
    }
    for (std::size_t index = 0; index < clients.size(); ++index) {
        EXPECT_EQ(clients[index].read_answer().body, fmt::format(R"({{"data":{}}})", index));
    }
    EXPECT_EQ(building.telegrams().size(), clients.size());
}

TEST_F(RoutesTest, ASilentBusDelaysNeitherAnotherBusNorStopping) {
    auto waiting = server.send(server.request("GET " + serial + "/units/0:6/type-enquiry"));
    ASSERT_TRUE(test::eventually([&] { return !building.telegrams().empty(); }));
    EXPECT_THAT(server.ask("GET " + net + "/units/0:5/type-enquiry"), StartsWith("200"));
    server->stop();
    EXPECT_TRUE(waiting.is_at_end());
}

TEST_F(RoutesTest, StoppingLetsAnOpenRequestFinish) {
    const TestServer patient{{.shutdown_timeout = test::patience, .serial_reply_timeout = test::patience}};
    building.set_faults({.delay = 200ms});
    auto client = patient.send(patient.request("GET " + serial + "/units/0:5/type-enquiry"));
    ASSERT_TRUE(test::eventually([&] { return !building.telegrams().empty(); }));
    patient->stop();
    EXPECT_EQ(client.read_answer().status, 200);
}

TEST_F(RoutesTest, AnUploadReportsEachWriteAlsoOneThatTheUnitDidNotTake) {
    module.set_faults({.protected_words = {{MemType::Eeprom, 289}}});
    const auto script = "#@raw\\n" + four_writes + " 0004";
    EXPECT_THAT(events_of(upload(serial, script)),
                ElementsAre(progress("0.25"), progress("0.5", false), progress("0.75"), progress("1.0"),
                            "event: completed\n\n"));
    EXPECT_EQ(server.ask("POST " + serial + "/units/0:5/cfg", "[\"" + script + "\"]"),
              R"(200 {"write_successful":false})");
}

TEST_F(RoutesTest, ABusErrorEndsAnEventStreamButNotAPlainUpload) {
    module.set_faults({.silent_from_write = 2});
    EXPECT_THAT(events_of(upload(net, four_writes)),
                ElementsAre(progress("0.25"), fmt::format("event: failed\ndata: {}\n\n", silent_problem)));
    EXPECT_EQ(building.telegrams().size(), 2);

    building.clear_traffic();
    module.set_faults({.corrupt_replies = 1});
    EXPECT_THAT(server.ask("POST " + serial + "/units/0:5/cfg", "[\"" + four_writes + "\"]"),
                StartsWith(R"(502 {"type":"/errors/invalid-reply")"));
    EXPECT_EQ(building.telegrams().size(), 4);
}

TEST_F(RoutesTest, AnUploadThatMovesTheModuleRestartsItWhereItThenAnswers) {
    for (const auto& [connection, station] : {std::pair{net, 30}, std::pair{serial, 5}}) {
        SCOPED_TRACE(connection);
        building.clear_traffic();
        auto client = upload(connection, fmt::format("P0001 {:02X}00 P0120 0007", station),
                             fmt::format("0:{}", module.address().station));
        EXPECT_THAT(events_of(std::move(client)),
                    ElementsAre(progress("0.3333333333333333"), progress("0.6666666666666666"), progress("1.0"),
                                "event: completed\n\n"));
        EXPECT_EQ(module.address(), (bus::VumoAddr{0, static_cast<std::uint8_t>(station)}));
        EXPECT_EQ(module.read(MemType::Eeprom, 0x120), 7);
        ASSERT_FALSE(building.writes().empty());
        const auto restart = building.writes().back();
        EXPECT_EQ(restart.unit, module.address());
        EXPECT_EQ(restart.param, 0);
        EXPECT_EQ(restart.value, bus::restart_command);
    }
}

TEST_F(RoutesTest, AWriteToAllModulesIsAnsweredOnceSentAndConfirmsNoStore) {
    // On the serial line a telegram that expects no reply waits out the time for one all the same.
    const TestServer quick{{.shutdown_timeout = {}, .serial_reply_timeout = 100ms}};
    for (const auto& connection : {net, serial}) {
        SCOPED_TRACE(connection);
        const auto all = connection + "/units/0:0/ram/param/";
        const auto store = [&](bus::Word value) { return fmt::format("{{\"data\":{}}}", value); };
        EXPECT_EQ(quick.ask("PUT " + all + "0x120", store(7)), R"(200 {"data":7,"write_successful":false})");
        EXPECT_EQ(module.read(MemType::Ram, 0x120), 7);
        EXPECT_EQ(quick.ask("PUT " + all + "0x120/bit/3", R"({"data":true})"),
                  R"(200 {"data":true,"write_successful":false})");
        EXPECT_EQ(module.read(MemType::Ram, 0x120), 15);
        EXPECT_EQ(quick.ask("PUT " + all + "0x121-0x123", R"({"data":[1,2]})"),
                  R"(200 {"data":[1,2],"write_successful":false})");
        EXPECT_THAT(module.read_words(MemType::Ram, 0x121, 2), ElementsAre(1, 2));
        // The modules' own answers are read afresh, not taken from the broadcast.
        EXPECT_EQ(quick.ask("GET " + connection + "/units/0:5/ram/param/0x120"), R"(200 {"data":15})");
        module.write(MemType::Ram, 0x120, 0);
    }
}

TEST_F(RoutesTest, ARangeWriteThatMovesTheModuleWritesTheRestWhereItThenAnswers) {
    for (const auto& [connection, station] : {std::pair{net, 30}, std::pair{serial, 5}}) {
        SCOPED_TRACE(connection);
        const auto at = module.address();
        const auto station_word = static_cast<bus::Word>(station << 8 | (module.read(MemType::Eeprom, 1) & 0xFF));
        EXPECT_EQ(server.ask(fmt::format("PUT {}/units/0:{}/eeprom/param/1-3", connection, at.station),
                             fmt::format(R"({{"data":[{},{}]}})", station_word, station)),
                  fmt::format(R"(200 {{"data":[{},{}],"write_successful":true}})", station_word, station));
        EXPECT_EQ(module.address(), (bus::VumoAddr{0, static_cast<std::uint8_t>(station)}));
        EXPECT_EQ(module.read(MemType::Eeprom, 2), station);
    }
}

TEST_F(RoutesTest, AnUploadStopsWhenItsClientLeaves) {
    const test::CapturedLog log;
    constexpr std::size_t value_count = 16'000;
    building.set_faults({.delay = 20ms});
    {
        auto client = upload(serial, "P0120" + std::string(4 * value_count, '0'));
        EXPECT_THAT(client.read_chunk(), StartsWith("event: progress"));
    }
    ASSERT_TRUE(test::eventually([&] { return log.text().contains("/cfg HTTP/1.1\" 200"); }));
    EXPECT_LT(building.telegrams().size(), value_count / 2);
}

} // namespace
} // namespace vumo::server
