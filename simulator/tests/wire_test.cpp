#include <gtest/gtest.h>

#include "bus/device.hpp"
#include "simulator/tests/building.hpp"
#include "simulator/wire/net_message.hpp"

namespace vumo::sim::test {
namespace {

using namespace std::string_literals;

struct Step {
    std::string address;
    std::string payload;
    std::string reply;
};

void expect_conversation(Building& building, const std::vector<Step>& steps) {
    for (const auto& [address, payload, reply] : steps) {
        EXPECT_EQ(building.ask(address, payload), reply) << address << ' ' << payload;
    }
}

TEST(Wire, RepliesRepeatTheFlagByteAndEscapeHighBytes) {
    Building building{Building::with(R"({"address": "0:1", "type": "QX2", "type_text": "AÅ°"})")};

    EXPECT_EQ(building.transmit(bytes_of("C0 01 38 35 31 32 33 34 BC 0B")), bytes_of("31 32 33 34 BC 79"));
    EXPECT_EQ(building.transmit(bytes_of("C0 01 30 35 BF 5A")), bytes_of("31 32 33 34 BF 76"));
    EXPECT_EQ(building.transmit(bytes_of("C0 01 05 BE 3B")), bytes_of("41 B0 45 B0 30 BE 2B"));
    EXPECT_EQ(building.transmit(bytes_of("C0 01 05 BE 3C")), Bytes{}) << "wrong checksum";
}

TEST(Wire, ReadsAndWritesBothMemories) {
    Building building{Building::with(R"({"address": "1:2", "type": "QX2", "ram": {"101": 7}})")};
    expect_conversation(building, {
                                      {"1:2", "851234", "1234"},
                                      {"1:2", "C5ABCD", "ABCD"},
                                      {"1:2", "05", "1234"},
                                      {"1:2", "45", "ABCD"},
                                      {"1:2", "FFFF0001", "0001"},
                                      {"1:2", "7FFF", "0001"},
                                      {"1:2", "85S3", "123C"},
                                      {"1:2", "R385", "1234"},
                                      {"1:2", "SFC200", "8000"},
                                      {"1:2", "C200RF", "0000"},
                                      {"1:2", "0064L2", "000000070000"},
                                      {"1:2", "0070LF", std::string(64, '0')},
                                      {"1:2", "7FFFL1", "silent"},
                                      {"1:2", "85", "silent"},
                                      {"1:2", "051234", "silent"},
                                      {"1:2", "0G", "silent"},
                                      {"1:2", "", "silent"},
                                      {"0:2", "05", "silent"},
                                      {"1:3", "05", "silent"},
                                      {"1:2", "A00000", "1201"},
                                  });
}

TEST(Wire, BroadcastWritesActSilentlyOnTheirGroupAndType) {
    const auto scenario = Building::with(R"({"address": "0:1", "type": "QX2"}, {"address": "0:2", "type": "QX1"},
                                            {"address": "61:1", "type": "QX2"})");
    const std::vector<std::tuple<std::string, std::string, Words>> cases{
        {"0:0", "850001", {1, 1, 0}},   {"64:0", "850001", {1, 1, 1}},   {"61:0", "850001", {0, 0, 1}},
        {"0:0", "TQX2S085", {1, 0, 0}}, {"64:0", "TQX2S085", {1, 0, 1}}, {"64:0", "TQX3S085", {0, 0, 0}},
    };
    for (const auto& [address, payload, expected] : cases) {
        Building building{scenario};
        EXPECT_EQ(building.ask(address, payload), "silent");
        EXPECT_EQ((Words{building[0].read(Ram, 5), building[1].read(Ram, 5), building[2].read(Ram, 5)}), expected)
            << address << ' ' << payload;
    }
}

TEST(Wire, EveryTypeNamesItselfAndOnlyOldOnesRefuseRuns) {
    const std::set<std::string_view> old_types{"QX1", "LG1", "N12", "N27", "N45", "W02"};
    for (const std::string_view code : bus::DeviceType::known_codes) {
        SCOPED_TRACE(code);
        Building building{Building::with(R"({"address": "0:1", "type": ")" + std::string{code} + "\"}")};
        const auto identity = bus::parse_module_identity(bus::as_bytes(building.ask("0:1", "\x05\x05")));
        ASSERT_TRUE(identity);
        EXPECT_EQ(device_type_of(*identity).text(), code);
        EXPECT_EQ(std::holds_alternative<bus::FullIdentity>(*identity), code == "QX3" || code == "T03");
        EXPECT_EQ(bus::parse_plc_version(building.ask("0:1", "\x05")).value().device_type.text(), code);
        EXPECT_EQ(bus::parse_device_model(building[0].read_text(Eeprom, 256)).value().device_type.text(), code);
        EXPECT_EQ(building.ask("0:1", "10L1") == "silent", old_types.contains(code));
    }
    Building building{Building::with(R"({"address": "0:1", "type": "QX2", "firmware": "3.85"})")};
    EXPECT_EQ(building.ask("0:1", "10L1"), "silent");
}

TEST(Wire, ANewAddressIsAnsweredFirstAndThenInForce) {
    Building building{Building::with(R"({"address": "0:5", "type": "QX2", "group_bit": false})")};
    expect_conversation(building, {
                                      {"0:5", "\x05", "QX2 V3.86:0A0"},
                                      {"0:5", "C10700", "0700"},
                                      {"0:5", "\x05", "silent"},
                                      {"0:7", "C0273D", "273D"},
                                      {"0:7", "C2SB", "0801"},
                                      {"61:7", "\x05", "QX2 V3.86:8A0"},
                                      {"61:7", "C1BB00", "BB00"},
                                      {"61:7", "AC0002", "0002"},
                                      {"61:7", "C0FFFF", "FFFF"},
                                      {"61:7", "40", "273D"},
                                      {"61:7", "2C", "0000"},
                                  });
}

TEST(Wire, AQx3sOptionFollowsItsDamperFunction) {
    Building building{Building::with(R"({"address": "0:1", "type": "QX3", "serial_number": 12345})")};
    const auto identity = [](const std::string& option) {
        return "QX3\0"s + "1\0"s + option + "\0"s + "1.4.2\0"s + "2.0\0"s + "12345\0"s;
    };
    expect_conversation(building, {
                                      {"0:1", "\x05\x05", identity("4")},
                                      {"0:1", "E30010", "0010"},
                                      {"0:1", "E30013", "0010"},
                                      {"0:1", "\x05\x05", identity("16")},
                                  });
}

TEST(Wire, UnitFaultsShowInTheReplies) {
    const std::vector<std::pair<UnitFaults, std::vector<std::string>>> cases{
        {{}, {"0010", "0020", "0020"}},
        {{.silent = true}, {"silent", "silent", "silent"}},
        {{.silent_from_write = 2}, {"0010", "silent", "silent"}},
        {{.protected_words = {{Ram, 5}}}, {"0000", "0000", "0000"}},
        {{.protected_words = {{Eeprom, 5}}}, {"0010", "0020", "0020"}},
        {{.wrong_read_back = {{Ram, 5}}}, {"0011", "0021", "0021"}},
        {{.refused_writes = {{{Ram, 5}, 1}}}, {"0000", "0020", "0020"}},
        {{.refused_writes = {{{Eeprom, 5}, 1}}}, {"0010", "0020", "0020"}},
        {{.wrong_read_back_from = {{{Ram, 5}, 2}}}, {"0010", "0021", "0021"}},
        {{.double_address = true}, {"garbled", "garbled", "garbled"}},
        {{.double_address = true, .lone_replies = 1}, {"0010", "garbled", "garbled"}},
        {{.corrupt_replies = 2}, {"garbled", "garbled", "0020"}},
    };
    for (const auto& [faults, replies] : cases) {
        Building building{Building::with(R"({"address": "0:1", "type": "QX2"})")};
        building[0].set_faults(faults);
        EXPECT_EQ(
            (std::vector{building.ask("0:1", "850010"), building.ask("0:1", "850020"), building.ask("0:1", "05")}),
            replies);
    }
}

template <class Assembler>
auto assemble(const std::string& hex) {
    Assembler assembler;
    std::vector<typename decltype(assembler.take(0))::value_type> complete;
    for (const std::uint8_t byte : bytes_of(hex)) {
        if (const auto item = assembler.take(byte)) {
            complete.push_back(*item);
        }
    }
    return complete;
}

TEST(Wire, AssemblersFindTheirFootingAfterNoise) {
    EXPECT_EQ(assemble<TelegramAssembler>("31 BC 00  C0 01 05  C0 01 05 BC 3D  BC 3D"),
              std::vector<Bytes>{bytes_of("C0 01 05 BC 3D")});

    const auto commands = assemble<CommandAssembler>("41 01  02 39 39 01 31 01 A7  02 32 38 01 31 01 00  02 32 38"
                                                     "02 30 31 01 31 01 31 01 33 30 30 01 5C");
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].code, bus::NetCommand::OpenBusHandle);
    EXPECT_EQ(commands[0].id, 1);
    EXPECT_EQ(commands[0].fields, (bus::NetFields{"1", "300"}));
}

} // namespace
} // namespace vumo::sim::test
