// The bus client against the real bus server and simulated modules.

#include <list>

#include <gmock/gmock.h>

#include "fieldapp/bus_client/tests/run_async.hpp"
#include "fieldapp/bus_client/vumo.hpp"
#include "server/server.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/eventually.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using enum KnownDeviceType;
using enum VumoCommunicationError;
using testing::HasSubstr;
using testing::Not;

class BusClient : public testing::Test {
protected:
    template <class Value>
    Value run(Async<Value> task) {
        return runAsync(loop, std::move(task));
    }

    std::shared_ptr<Vumo> open(VumoConnectionConfig config) {
        return run(Vumo::fromConnectionConfig(std::move(config), connection, {test::patience, test::patience}));
    }

    std::shared_ptr<Vumo> openNet() { return open(NetworkConnectionConfig{building.net_host(), building.net_port()}); }

    void close(Vumo& client) {
        const auto closing = [&]() -> Async<bool> {
            co_await client.closeConnection();
            co_return true;
        };
        run(closing());
    }

    /// The payloads that modules have been sent since the last call.
    std::vector<std::string> takePayloads() {
        std::vector<std::string> payloads;
        for (const auto& telegram : building.telegrams()) {
            payloads.emplace_back(telegram.request.begin() + 2, telegram.request.end() - 2);
        }
        building.clear_traffic();
        return payloads;
    }

    test::CapturedLog log;
    sim::Simulator building;
    server::AuthToken token = server::AuthToken::random();
    std::unique_ptr<server::Server> server =
        server::start_vumo_server("127.0.0.1", 0, token, {.serial_reply_timeout = 20s}).value();
    boost::asio::io_context loop;
    VumoServerConnection connection{{server->address(), token.text()}};
    const ModuleIdentifier module = ModuleIdentifier::at({0, 1});
};

TEST_F(BusClient, WhatItWritesTheServersOwnRoutesReadBackInBothMemories) {
    auto serialPath = building.serial_path();
    for (auto slash = serialPath.find('/'); slash != serialPath.npos; slash = serialPath.find('/')) {
        serialPath.replace(slash, 1, "%2F");
    }
    const std::pair<VumoConnectionConfig, std::string> links[] = {
        {NetworkConnectionConfig{building.net_host(), building.net_port()}, "net/" + building.net_address()},
        {SerialConnectionConfig{building.serial_path(), 4800}, "serial/" + serialPath + ":4800"},
    };
    for (int parameter = 63; const auto& [config, path] : links) {
        const auto client = open(config);
        EXPECT_EQ(run(client->writeParameter(0x1234, module, parameter, MemoryType::Eeprom)), true);
        EXPECT_EQ(run(client->writeParameter(0x4321, module, parameter, MemoryType::Ram)), true);
        EXPECT_EQ(run(client->writeBit(true, MemoryType::Eeprom, module, {parameter, 15})), true);
        EXPECT_EQ(run(client->writeBit(false, MemoryType::Ram, module, {parameter, 0})), true);
        EXPECT_EQ(run(client->writePartialParameter(5, module, {parameter, 5, 0})), true);

        for (const auto& [memory, word] : {std::pair("eeprom", 0x9205), std::pair("ram", 0x4320)}) {
            const auto route = path + "/units/0:1/" + memory + "/param/" + std::to_string(parameter);
            EXPECT_EQ(parseWordReply(run(connection.fetch({.path = route})).value()), word) << route;
        }
        close(*client);
        ++parameter;
    }
}

TEST_F(BusClient, RefusesOnlyTheOtherFirmsCentralUnit) {
    const std::pair<const char*, bool> answers[] = {
        {"VR2 VER 2.05B", true}, {"VR2 ver 2.01b", true},  {"VR2 Ver2.05B", true},
        {"VR2 VER 2.05", false}, {"KV3 VER 2.05B", false}, {"VR2 VER 2.05 / VER 2.0B", false},
    };
    // The server keeps what a link's central unit said past its release, so each unit keeps its own port.
    std::list<sim::Simulator> units;
    for (const auto& [answer, isRefused] : answers) {
        const auto& other =
            units.emplace_back(sim::parse_scenario(R"({"central": {"type_text": ")" + std::string(answer) + R"("}})"));
        const NetworkConnectionConfig config{other.net_host(), other.net_port()};
        if (isRefused) {
            EXPECT_THROW(open(config), FernholmVassCentralUnitException) << answer;
        } else {
            EXPECT_NO_THROW(close(*open(config))) << answer;
        }
    }
}

TEST_F(BusClient, ReadsInRunsOnlyWhereThatIsSafe) {
    const auto client = openNet();
    const auto recent = module.presuming({qx2, Version{3, 86, 0}});
    building.module("00:01").write_text(MemoryType::Eeprom, 272, "Spjäll €");
    takePayloads();

    EXPECT_EQ(run(client->readText(recent, {272, 302})), "Spjäll €");
    EXPECT_THAT(takePayloads(), testing::ElementsAre("4110LF", "4120LE"));

    EXPECT_EQ(run(client->readText(module.presuming({qx2, Version{3, 85, 9}}), {272, 273})), "Spjä");
    EXPECT_THAT(takePayloads(), testing::ElementsAre("4110", "4111"));

    building.module("00:01").set_faults({.silent_on_runs = true});
    EXPECT_EQ(run(client->readText(recent, {272, 273})), "Spjä");
    EXPECT_THAT(takePayloads(), testing::ElementsAre("4110L1", "4110", "4111"));

    building.module("00:01").set_faults({.corrupt_replies = 1});
    const auto bits = run(client->readBits(recent, {{35, 0}, {32, 0}, {33, 0}}));
    EXPECT_THAT(takePayloads(), testing::ElementsAre("20L1", "23"));
    EXPECT_TRUE(bits[0].has_value());
    EXPECT_FALSE(bits[1].has_value());
    EXPECT_FALSE(bits[2].has_value());
}

TEST_F(BusClient, AWriteThatWasNotTakenIsNeverASuccess) {
    const auto client = openNet();
    building.module("00:01").set_faults({.protected_words = {{MemoryType::Eeprom, 60}}});
    EXPECT_EQ(run(client->writeParameter(7, module, 60)), false);
    EXPECT_EQ(run(client->writeBit(true, MemoryType::Eeprom, module, {60, 3})), false);

    const auto absent = ModuleIdentifier::at({0, 39});
    EXPECT_TRUE(failedWith(run(client->writeBit(true, MemoryType::Ram, absent, {60, 3})), silent));
    EXPECT_TRUE(failedWith(run(client->writePartialParameter(1, absent, {60, 7, 0})), silent));
    EXPECT_EQ(run(client->writeBit(true, MemoryType::Ram, ModuleIdentifier::at({0, everyStation}), {60, 3})), true);
}

TEST_F(BusClient, IdentifiesOldAndNewModules) {
    const auto client = openNet();
    const auto old = run(client->extendedTypeEnquiry(ModuleIdentifier::at({0, 9}))).value();
    EXPECT_EQ(old.deviceType.getFullArticle(old.variant, old.option), "QX2-1:015");
    EXPECT_TRUE(old.plcVersion && !old.serialNumber);

    const auto recent = run(client->extendedTypeEnquiry(ModuleIdentifier::at({0, 7}))).value();
    EXPECT_EQ(recent.deviceType.getDisplayName(recent.variant, recent.option), "VU:FAY+ - EVD");
    EXPECT_TRUE(recent.serialNumber);
}

TEST_F(BusClient, ARequestThatTimedOutWhileItWaitedIsNeverSent) {
    const auto path = "net/" + building.net_address() + "/central/eeprom/param/69";
    building.set_faults({.delay = 200ms});
    const auto slowRead = [&]() -> Async<> { co_await connection.fetch({.path = path}); };
    spawn(loop.get_executor(), slowRead());

    EXPECT_FALSE(run(connection.fetch({.path = path, .method = "PUT", .body = R"({"data":1})"}, 0s)));
    EXPECT_TRUE(run(connection.fetch({.path = path})));
    EXPECT_THAT(building.writes(), testing::IsEmpty());
}

TEST_F(BusClient, ClosingWaitsForRequestsInFlightAndRefusesLaterOnes) {
    const auto client = openNet();
    std::optional<BusResult<std::string>> inFlight;
    const auto ask = [&]() -> Async<> { inFlight = co_await client->enquiry(module); };
    spawn(loop.get_executor(), ask());
    close(*client);

    EXPECT_THAT(inFlight.value().value_or(""), HasSubstr("QX2"));
    EXPECT_TRUE(test::eventually([&] { return log.text().contains("DELETE"); }));
    takePayloads();
    EXPECT_TRUE(failedWith(run(client->enquiry(module)), disconnected));
    EXPECT_THAT(takePayloads(), testing::IsEmpty());
}

TEST_F(BusClient, AReleaseThatWaitedInVainForTheLineIsStillSentOnceItIsFree) {
    const NetworkConnectionConfig config{building.net_host(), building.net_port()};
    const auto client = run(Vumo::fromConnectionConfig(config, connection, {.request = test::patience, .release = 0s}));
    building.set_faults({.delay = 200ms});
    const auto slowRead = [&]() -> Async<> {
        co_await connection.fetch({.path = "net/" + building.net_address() + "/central/eeprom/param/69"});
    };
    spawn(loop.get_executor(), slowRead());
    close(*client);

    const auto disconnecting = [&]() -> Async<bool> {
        co_await connection.disconnect();
        co_return true;
    };
    run(disconnecting());
    EXPECT_TRUE(test::eventually([&] { return log.text().contains(R"("DELETE /net/)"); }));
    EXPECT_THAT(log.text(), HasSubstr("No answer in time; the request goes out once the line is free\n Path: net/"));
    EXPECT_THAT(log.text(), HasSubstr("Answered after its caller had stopped waiting\n Path: net/"));
    EXPECT_THAT(log.text(), Not(HasSubstr("Exception while communicating")));
}

TEST_F(BusClient, ServerFailuresAreLoggedWithoutTheToken) {
    const auto client = openNet();
    VumoServerConnection stranger({server->address(), "wrong"});
    EXPECT_FALSE(run(stranger.getSerialPorts()));
    EXPECT_THAT(run(connection.getSerialPorts()).value(), testing::Contains(building.serial_path()));

    server->stop();
    EXPECT_TRUE(failedWith(run(client->enquiry(module)), vumoServerError));
    EXPECT_THAT(log.text(), HasSubstr("Sending gen msg: c0 01 05 be 3b"));
    EXPECT_THAT(log.text(), HasSubstr("Exception while communicating with VUMO Server: Connection refused\n"));
    EXPECT_THAT(log.text(), Not(HasSubstr(token.text())));
}

} // namespace
} // namespace vumo::field
