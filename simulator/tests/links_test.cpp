#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include "platform/serial/serial_ports.hpp"
#include "simulator/control/client.hpp"
#include "simulator/links/pacing.hpp"
#include "simulator/simulator.hpp"
#include "simulator/tests/building.hpp"
#include "simulator/tests/raw_client.hpp"
#include "tests/support/must.hpp"

namespace vumo::sim::test {
namespace {

using enum bus::NetCommand;

const Bytes write_ram_5 = bytes_of("C0 01 38 35 31 32 33 34 BC 0B");
const Bytes its_reply = bytes_of("31 32 33 34 BC 79");

static_assert(wire_time(48, 4800) == 110ms);

RawClient connect(const Simulator& building) {
    RawClient client{building.net_host(), building.net_port()};
    EXPECT_EQ(client.receive(4), bus::to_bytes("VUMO"));
    return client;
}

/// Sends the command, and tells whether exactly this reply came.
bool exchange(const RawClient& client, bus::NetCommand code, const bus::NetFields& fields,
              const bus::NetFields& reply) {
    const Bytes expected = bus::build_net_reply(9, reply);
    return client.send(bus::build_net_request(code, 9, fields)) && client.receive(expected.size()) == expected;
}

bool is_taken(std::uint16_t port) {
    const platform::Descriptor probe{::socket(AF_INET, SOCK_STREAM, 0)};
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    return ::bind(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0;
}

TEST(SerialLink, EchoesAndAnswersPacedOrNot) {
    for (const bool paced : {false, true}) {
        Simulator building{load_scenario("demo"), {.echo = true, .paced = paced}};
        const RawClient port{building.serial_path()};
        port.send(write_ram_5);
        EXPECT_EQ(port.receive(write_ram_5.size()), write_ram_5);
        EXPECT_EQ(port.receive(its_reply.size()), its_reply);

        building.set_echo(false);
        port.send(bytes_of("C0 09 05 BC 00"));
        port.send(write_ram_5);
        EXPECT_EQ(port.receive(its_reply.size()), its_reply);

        building.set_faults({.failed_send = true});
        port.send(write_ram_5);
        EXPECT_EQ(port.receive(write_ram_5.size()), bytes_of("C0 01 38 35 31 32 33 34 BC 0A"));

        EXPECT_EQ(building.telegrams().size(), 4);
        EXPECT_EQ(building.writes(), std::vector(2, WriteRecord{{0, 1}, Ram, 5, 0x1234}));
    }
}

TEST(SerialLink, IsListedAsAPortAndCanBeUnplugged) {
    Simulator building;
    const auto ports = vumo::test::must(platform::list_serial_ports());
    EXPECT_EQ(std::ranges::count(ports, building.serial_path(), &platform::SerialPortInfo::name), 1);

    const RawClient old_port{building.serial_link()};
    building.set_adapter_plugged(false);
    EXPECT_EQ(old_port.receive(1), Bytes{});
    EXPECT_FALSE(RawClient{building.serial_link()}.is_open());

    building.set_adapter_plugged(true);
    const RawClient port{building.serial_link()};
    port.send(write_ram_5);
    EXPECT_EQ(port.receive(its_reply.size()), its_reply);
}

TEST(SerialLink, NoOtherBuildingTakesTheNameOfAnUnpluggedAdapter) {
    Simulator building;
    const auto name = building.serial_path();
    building.set_adapter_plugged(false);

    const Simulator other;
    EXPECT_FALSE(RawClient{name}.is_open());
}

TEST(NetLink, ServesSeveralClientsBesideDirectAccess) {
    const Simulator building;
    {
        std::vector<std::jthread> clients;
        for (int number = 0; number < 4; ++number) {
            clients.emplace_back([&building, number] {
                const RawClient client = connect(building);
                EXPECT_TRUE(exchange(client, OpenBusHandle, {"1", "300"}, {"1"}));
                for (Word value = 0; value < 50; ++value) {
                    building.central().write(Eeprom, 9000 + number, value);
                    EXPECT_TRUE(exchange(client, ReadEeprom, {"1", "0", "60", std::to_string(9000 + number)},
                                         {std::to_string(value), "F"}));
                }
            });
        }
    }
    EXPECT_EQ(building.commands().size(), 4 * 51);
}

TEST(NetLink, DropsClientsAndComesBackAfterBeingUnplugged) {
    Simulator building{parse_scenario(R"({"central": {"ip": "127.0.0.4"}})")};
    const RawClient dropped = connect(building);
    building.drop_connections();
    EXPECT_EQ(dropped.receive(1), Bytes{});

    const RawClient cut_off = connect(building);
    building.central().set_plugged(false);
    EXPECT_EQ(cut_off.receive(1), Bytes{});
    EXPECT_FALSE(RawClient("127.0.0.4", building.net_port()).is_open());
    EXPECT_TRUE(is_taken(building.net_port()));

    building.central().set_plugged(true);
    EXPECT_TRUE(exchange(connect(building), BusStatus, {}, {"0000"}));
}

TEST(NetLink, MovesToItsNewAddressOnARestart) {
    const Simulator building{parse_scenario(R"({"central": {"ip": "127.0.0.2", "eeprom": {"0": "0x8700"}}})")};
    const RawClient client = connect(building);
    EXPECT_TRUE(exchange(client, OpenBusHandle, {"1", "300"}, {"1"}));
    EXPECT_TRUE(exchange(client, WriteEeprom, {"1", "0", "60", "11", "3"}, {"F"}));
    EXPECT_EQ(building.net_host(), "127.0.0.2");

    EXPECT_TRUE(exchange(client, WriteRam, {"1", "0", "60", "0", "65535"}, {"F"}));
    EXPECT_EQ(building.net_host(), "127.0.0.3");
    EXPECT_TRUE(exchange(connect(building), BusStatus, {}, {"0000"}));
    EXPECT_FALSE(RawClient("127.0.0.2", building.net_port()).is_open());
    EXPECT_EQ(client.receive(1), Bytes{});
}

TEST(ControlChannel, RunsCommandsAndExplainsMistakes) {
    const Simulator building{Building::with(R"({"address": "0:1", "type": "QX3"}, {"type": "LG1", "count": 2})"),
                             {.clock = stopped_clock()}};
    const std::vector<std::pair<std::string, std::string>> steps{
        {"write 0:1 eeprom 0x200 1 0xBEEF", ""},
        {"read 00:01 eeprom 512 2", "0001 BEEF\n"},
        {"smoke 0:1", ""},
        {"flag 0:1 cable-break", ""},
        {"skip 3", ""},
        {"read 0:1 ram 32", "A102\n"},
        {"press @1 tap", ""},
        {"unplug @3", ""},
        {"list",
         "central 00:60 VR2\n@1      00:01 QX3 fire blinking\n@2      00:59 LG1\n@3      00:59 LG1 unplugged\n"},
        {"unplug 0:59", "several modules are at 0:59"},
        {"unplug 0:2", "no module is at 0:2"},
        {"unplug @4", "expected @1 to @3, not \"@4\""},
        {"unplug 0:1 now", "expected nothing more, not \"now\""},
        {"smoke @2", "LG1 is not a damper module"},
        {"stuck 0:1 2", "the module has no such damper"},
        {"press central", "the central unit is not a module"},
        {"read 0:1 rom 5", "expected one of ram, eeprom, not \"rom\""},
        {"write 0:1 ram 16383 1 2", "the last parameter is 16383"},
        {"write 0:1 ram 5 65536", "expected a value, not \"65536\""},
        {"", "expected a command"},
    };
    for (const auto& [command, expected] : steps) {
        const auto reply = send_command(building.control_address(), command);
        EXPECT_EQ(reply ? *reply : reply.error(), expected) << command;
    }
}

TEST(ControlChannel, SetsFaultsAndListsTraffic) {
    const Simulator building;
    const auto run = [&](std::string_view command) {
        return send_command(building.control_address(), command).value();
    };
    const RawClient port{building.serial_path()};
    run("protect 0:1 ram 5");
    run("corrupt 0:1");
    port.send(write_ram_5);
    EXPECT_EQ(port.receive(6), bytes_of("30 30 30 30 BC 02"));
    EXPECT_EQ(run("telegrams"), "serial C0 01 38 35 31 32 33 34 BC 0B -> 30 30 30 30 BC 02\n");
    EXPECT_EQ(run("writes"), "00:01 ram 5 1234\n");

    run("short ac");
    run("double 0:2");
    run("clear");
    EXPECT_TRUE(exchange(connect(building), BusStatus, {}, {"1010"}));
    EXPECT_EQ(run("commands") + run("writes"), "32 id 9 \n");

    run("mend");
    port.send(write_ram_5);
    EXPECT_EQ(port.receive(6), its_reply);

    // Only the next write is refused, and the one after it is stored wrong.
    run("write 0:1 ram 5 0");
    run("protect 0:1 ram 5 1");
    run("misstore-from 0:1 ram 5 2");
    port.send(write_ram_5);
    EXPECT_EQ(port.receive(6), bytes_of("30 30 30 30 BC 03"));
    port.send(write_ram_5);
    EXPECT_EQ(port.receive(6).size(), 6U);
    EXPECT_EQ(run("read 0:1 ram 5"), "1235\n");
}

} // namespace
} // namespace vumo::sim::test
