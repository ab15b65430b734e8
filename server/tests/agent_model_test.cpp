#include <cmath>

#include <gmock/gmock.h>

#include "server/agent/messages/client_message.hpp"
#include "server/agent/messages/state_json.hpp"
#include "server/agent/scheduler.hpp"
#include "server/agent/searches.hpp"
#include "server/json/writer.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::server {
namespace {

using namespace std::chrono_literals;
using bus::DeviceType;
using bus::ErrorKind;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr bus::VumoAddr first{0, 1};
constexpr UtcTime start_time = std::chrono::sys_days{2024y / 2 / 29} + 13h + 5min + 100s;

bus::ModuleIdentity short_form(DeviceType type, std::uint16_t minor = 86) {
    return bus::PlcVersion{.device_type = type, .version = {3, minor, 0}};
}

bus::ModuleIdentity full_form(std::uint64_t serial_number) {
    return bus::FullIdentity{
        .device_type = DeviceType::QX3, .variant = 2, .firmware_version = {1, 2, 3}, .serial_number = serial_number};
}

class AgentModelTest : public testing::Test {
protected:
    void probe(bus::Result<bus::ModuleIdentity> outcome, bus::VumoAddr address = first) {
        apply_task_result(model, ModuleProbe{address, std::move(outcome)}, now += 1ms);
    }

    void update(DataPoint kind, bus::Result<DataValue> outcome) {
        apply_task_result(model, DataPointUpdate{first, kind, std::move(outcome)}, now += 1us);
    }

    /// One letter for each data point from the firmware version on: not supported, unread, value or error.
    std::string points() const {
        std::string letters;
        for (const auto& value : model.modules.at(first).data_points.value().values) {
            const auto* reading = std::get_if<Reading>(&value);
            letters += reading ? (reading->result ? 'v' : 'e') : std::holds_alternative<Unread>(value) ? 'u' : '-';
        }
        return letters;
    }

    UtcTime now = start_time;
    AgentModel model{.scan_start_time = start_time};
};

TEST_F(AgentModelTest, EachTypeOffersItsOwnDataPoints) {
    const std::pair<DeviceType, std::string_view> cases[] = {
        {DeviceType::QX0, "v-uu-u---"}, {DeviceType::QX1, "v-uu-u--u"},   {DeviceType::QX2, "vuuu-uuuu"},
        {DeviceType::QX3, "vu--u-uuu"}, {DeviceType::T03, "v--uuuuuu"},   {DeviceType::N27, "v--u-uuuu"},
        {DeviceType::N49, "v--u-u--u"}, {DeviceType::LG1, "v-uu-uuuu"},   {DeviceType::VR2, "v--u-u---"},
        {DeviceType::LG2, "v--u-u--u"}, {DeviceType::Other, "v--------"},
    };
    for (const auto& [type, expected] : cases) {
        probe(short_form(type));
        EXPECT_EQ(points(), expected) << type.text();
    }
}

TEST_F(AgentModelTest, ReadingsLastOnlyAsLongAsTheSameModuleAnswers) {
    const std::tuple<bus::ModuleIdentity, bus::ModuleIdentity> swaps[] = {
        {full_form(1), full_form(2)}, {short_form(DeviceType::QX2), short_form(DeviceType::QX2, 87)}};
    for (const auto& [module, another] : swaps) {
        probe(module);
        update(DataPoint::Watchdog, 30.0);
        probe(module);
        EXPECT_EQ(points().back(), 'v');
        probe(another);
        EXPECT_EQ(points().back(), 'u');
        update(DataPoint::Watchdog, 30.0);
        probe(bus::fail(ErrorKind::Silent));
        probe(another);
        EXPECT_EQ(points().back(), 'u');
    }
}

TEST_F(AgentModelTest, ThePlcTextFeedsThreeOtherDataPoints) {
    const std::pair<bus::Result<DataValue>, std::string_view> cases[] = {
        {"QX2-1_004 V3.86", "vvvv-vuuu"},
        {"QX2_020", "vvv--vuuu"},
        {"N45 120 386", "veee-vuuu"},
        {"anything", "veee-vuuu"},
        {bus::fail(ErrorKind::Silent), "veee-euuu"},
    };
    probe(short_form(DeviceType::QX2));
    for (const auto& [text, expected] : cases) {
        update(DataPoint::Plc, text);
        EXPECT_EQ(points(), expected);
    }
}

TEST_F(AgentModelTest, AReadingForAnAddressWithoutAModuleIsLoggedAndDropped) {
    const test::CapturedLog log;
    update(DataPoint::Plc, "x");
    EXPECT_TRUE(model.modules.empty());
    probe(bus::fail(ErrorKind::Silent));
    update(DataPoint::Plc, "x");
    EXPECT_THAT(log.text(), HasSubstr("Got Plc(Ok) data point state update for non-existant address 00:01"));
    EXPECT_THAT(log.text(), HasSubstr("data point state update for an address in error 00:01"));
}

TEST_F(AgentModelTest, TheScanTakesEveryAddressOnceAndThenTheOldest) {
    for (const auto address : scan_order()) {
        ASSERT_EQ(next_scan_address(model, false), address);
        if (address == bus::VumoAddr{61, 1}) {
            EXPECT_THAT(agent_state_json(model), HasSubstr(R"("scanProgress":0.25})"));
        }
        probe(bus::fail(ErrorKind::Silent), address);
    }
    EXPECT_EQ(next_scan_address(model, false), std::nullopt);
    EXPECT_THAT(agent_state_json(model), HasSubstr(R"("scanningAddress":null,"finishedScanning":true,)"
                                                   R"("finishedReadingDataPoints":true,"scanProgress":1.0})"));
    probe(bus::fail(ErrorKind::Silent));
    EXPECT_EQ(next_scan_address(model, true), (bus::VumoAddr{0, 2}));
}

TEST_F(AgentModelTest, UnreadDataPointsComeFirstAndThenTheOldest) {
    model.clients[3].active_data_points = {DataPoint::ModuleId, DataPoint::Watchdog, DataPoint::SerialNr};
    model.clients[1].active_data_points = {DataPoint::Watchdog};
    EXPECT_THAT(active_data_points(model), ElementsAre(DataPoint::Watchdog, DataPoint::ModuleId, DataPoint::SerialNr));

    probe(short_form(DeviceType::QX2));
    for (const auto kind : {DataPoint::Watchdog, DataPoint::ModuleId}) {
        EXPECT_EQ(next_data_point(model, false), (DataPointOfModule{first, kind}));
        update(kind, bus::fail(ErrorKind::Silent));
    }
    EXPECT_EQ(next_data_point(model, false), std::nullopt);
    EXPECT_EQ(next_data_point(model, true)->kind, DataPoint::Watchdog);
    model.clients[3].active_data_points.push_back(DataPoint::DeviceType);
    EXPECT_EQ(next_data_point(model, true)->kind, DataPoint::DeviceType);
}

TEST_F(AgentModelTest, TheStateHasItsExactText) {
    probe(full_form(18446744073709551615U));
    update(DataPoint::ModuleId, "\"Spjäll\"\t\x01");
    update(DataPoint::Watchdog, 30.0);
    probe(bus::fail(ErrorKind::BusShorted), {63, 9});
    model.clients[7] = {start_time + 1ns, {DataPoint::Plc, DataPoint::CentralId, DataPoint::Plc}};

    EXPECT_EQ(agent_state_json(model),
              R"({"modules":[["00:01",{"dataPoints":{"deviceType":"QX3",)"
              R"("fwVer":{"value":"1.2.3","time":"2024-02-29T13:06:40.001Z"},)"
              R"("variant":{"value":2,"time":"2024-02-29T13:06:40.001Z"},)"
              R"("option":"notSupported","plcVer":"notSupported",)"
              R"("serialNr":{"value":18446744073709551615,"time":"2024-02-29T13:06:40.001Z"},"plc":"notSupported",)"
              R"("moduleId":{"value":"\"Spjäll\"\t\u0001","time":"2024-02-29T13:06:40.001001Z"},"centralId":"unread",)"
              R"("watchdog":{"value":30.0,"time":"2024-02-29T13:06:40.001002Z"}},"time":"2024-02-29T13:06:40.001Z"}],)"
              R"(["63:09",{"error":{"type":"/errors/bus-shorted","title":"Bus shorted","detail":"Bus shorted"},)"
              R"("time":"2024-02-29T13:06:40.002002Z"}]],)"
              R"("clients":{"7":{"connectedAt":"2024-02-29T13:06:40.000000001Z",)"
              R"("activeDataPoints":["plc","centralId","plc"]}},)"
              R"("scanStartTime":"2024-02-29T13:06:40Z","scanningAddress":"00:02","finishedScanning":false,)"
              R"("finishedReadingDataPoints":false,"scanProgress":0.003968253968253968})");
    EXPECT_EQ(json::value(std::nan("")).text, "null");
}

TEST(AgentScheduler, SpreadsTheTurnsByWeight) {
    AgentScheduler scheduler;
    const auto next_jobs = [&](int count) {
        std::string keys;
        while (count-- > 0) {
            keys += std::to_string(std::to_underlying(scheduler.next_job().value()));
        }
        return keys;
    };
    EXPECT_EQ(scheduler.next_job(), std::nullopt);
    scheduler.activate_stream(WorkStream::Scan);
    scheduler.activate_stream(WorkStream::Rescan);
    EXPECT_EQ(next_jobs(8), "01000001");
    scheduler.activate_stream(WorkStream::Rescan);
    EXPECT_EQ(next_jobs(4), "0000") << "activating an active stream gives it no new credit";
    scheduler.activate_stream(WorkStream::Read);
    EXPECT_EQ(next_jobs(16), "22222"
                             "02102020202");
}

TEST(ClientMessage, IsOneOfTwoExactForms) {
    const auto authenticate = deserialize_auth_or_agent_command(R"({"token":"abc","more":[{}],"type":"authenticate"})");
    EXPECT_EQ(std::get<Authenticate>(authenticate.value()).token, "abc");
    const auto command = deserialize_auth_or_agent_command(
        R"({"type":"setActiveDataPoints","activeDataPoints":["watchdog","deviceType","watchdog"]})");
    EXPECT_THAT(std::get<SetActiveDataPoints>(command.value()).active_data_points,
                ElementsAre(DataPoint::Watchdog, DataPoint::DeviceType, DataPoint::Watchdog));

    for (const auto* text : {
             R"({"type":"Authenticate","token":"a"})",
             R"({"type":"authenticate"})",
             R"({"type":"authenticate","token":1})",
             R"({"type":"authenticate","token":"a","token":"a"})",
             R"({"type":"authenticate","type":"authenticate","token":"a"})",
             R"({"type":"setActiveDataPoints","activeDataPoints":["Watchdog"]})",
             R"({"type":"setActiveDataPoints","activeDataPoints":[9]})",
             R"(["authenticate","a"])",
         }) {
        EXPECT_EQ(deserialize_auth_or_agent_command(text).error(),
                  "data did not match any variant of untagged enum AuthOrAgentCommand")
            << text;
    }
    EXPECT_THAT(deserialize_auth_or_agent_command(R"({"type":"authenticate","token":"secret)").error(),
                testing::Not(HasSubstr("secret")));
}

} // namespace
} // namespace vumo::server
