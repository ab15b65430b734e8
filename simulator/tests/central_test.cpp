#include <algorithm>

#include <gmock/gmock.h>
#include <zlib.h>

#include "bus/codec/param_text.hpp"
#include "simulator/tests/building.hpp"

namespace vumo::sim::test {
namespace {

using enum bus::NetCommand;

Scenario two_cells() {
    return parse_scenario(R"({
        "central": {"project": "Depot", "cells": [{"name": "Hall"}, {"id": 7}]},
        "modules": [{"address": "0:1", "type": "QX2", "cell": 1, "count": 2}, {"address": "0:3", "type": "QX2"},
                    {"address": "61:5", "type": "LG1", "cell": 7, "module_id": "Lamp"}]})");
}

TEST(CentralUnit, AnswersItsCommandsForItselfAndForModules) {
    Building building{two_cells()};
    const std::vector<std::tuple<bus::NetCommand, bus::NetFields, std::string>> steps{
        {Identity, {}, "VR2 V2.20:0A0|VUMO Net"},
        {OwnAddress, {}, "60|0"},
        {BusStatus, {}, "0000"},
        {TypeEnquiry, {"1", "0", "60"}, "VR2 V2.20:0A0|F"},
        {TypeEnquiry, {"1", "61", "5"}, "LG1 V1.30:8A0|F"},
        {TypeEnquiry, {"1", "0", "9"}, "|T"},
        {WriteEeprom, {"1", "0", "60", "16607", "9"}, "F"},
        {ReadEeprom, {"1", "0", "60", "16607"}, "9|F"},
        {ReadEeprom, {"1", "0", "60", "16608"}, "0|T"},
        {WriteRam, {"1", "0", "1", "5", "65535"}, "F"},
        {ReadRam, {"1", "0", "1", "5"}, "65535|F"},
        {ReadEeprom, {"1", "0", "1", "5"}, "0|F"},
        {ReadRam, {"2", "0", "1", "5"}, "0|T"},
        {ReadRam, {"1", "0", "1", "x"}, "no reply"},
        {WriteRam, {"1", "0", "60", "0", "65535"}, "F"},
        {ReadRam, {"1", "0", "60", "0"}, "65535|F"},
        {WriteEeprom, {"1", "0", "60", "1", "2564"}, "F"},
        {OwnAddress, {}, "10|0"},
        {ReadEeprom, {"1", "0", "60", "1"}, "0|T"},
    };
    for (const auto& [code, fields, reply] : steps) {
        EXPECT_EQ(building.command(code, fields), reply) << static_cast<int>(code) << testing::PrintToString(fields);
    }
}

TEST(CentralUnit, OnlyNewFirmwareTellsItsAddress) {
    for (const auto& [central, reply] :
         std::vector<std::pair<std::string, std::string>>{{R"("firmware": "2.1")", "no reply"},
                                                          {R"("firmware": "2.2", "address": "0:7")", "7|0"},
                                                          {R"("type": "KV3", "firmware": "1.32")", "no reply"},
                                                          {R"("type": "KV3", "firmware": "1.33")", "63|0"},
                                                          {R"("type": "KV2", "firmware": "9.0")", "no reply"}}) {
        Building building{parse_scenario("{\"central\": {" + central + "}}")};
        EXPECT_EQ(building.command(OwnAddress), reply) << central;
    }
}

TEST(CentralUnit, ReportsWhatBecameOfAGeneralMessage) {
    Building building{two_cells()};
    EXPECT_EQ(building.general_message("0:1", "851234"), "@|31323334BC79");
    EXPECT_EQ(building.general_message("0:1", "05", "A"), "@|");
    EXPECT_EQ(building.general_message("0:9", "05"), "A|");
    EXPECT_EQ(building.general_message("0:9", "05", "A"), "@|");

    building[1].write(Eeprom, 1, 0x0100);
    EXPECT_EQ(building.general_message("0:1", "05"), "D|");
    for (const auto& [faults, reply, status] : std::vector<std::tuple<BusFaults, std::string, std::string>>{
             {{.short_circuit = ShortCircuit::ToGround}, "B|", "1100"},
             {{.short_circuit = ShortCircuit::ToAc}, "B|", "1010"},
             {{.short_circuit = ShortCircuit::ToDc}, "B|", "1001"},
             {{.failed_send = true}, "H|", "1000"}}) {
        building.set_faults(faults);
        EXPECT_EQ(building.general_message("0:3", "850001", "A"), reply);
        EXPECT_EQ(building.command(BusStatus), status);
    }
    EXPECT_EQ(building[2].read(Ram, 5), 0);
}

TEST(CentralUnit, RepliesCanBeCorruptLateOrReplacedByAHangUp) {
    Building building{two_cells()};
    building.central().set_faults({.corrupt_replies = 1, .late_replies = 2, .lateness = 3s});
    building.set_faults({.delay = 1s, .drop_at_command = 4});
    EXPECT_EQ(building.command(BusStatus), "garbled");
    EXPECT_EQ(building.respond(BusStatus, {}).delay, 4s);
    EXPECT_EQ(building.respond(BusStatus, {}).delay, 1s);
    EXPECT_TRUE(building.respond(BusStatus, {}).hang_up);
    EXPECT_EQ(building.command(BusStatus), "0000");
}

TEST(CentralUnit, HangsUpAtEachWriteToAWordThatDropsTheConnection) {
    Building building{two_cells()};
    building[0].set_faults({.dropping_words = {{Ram, 5}, {Ram, 44}}});
    building.central().set_faults({.dropping_words = {{Eeprom, 66}}});
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_TRUE(building.respond(WriteRam, {"1", "0", "1", "5", "7"}).hang_up);
        EXPECT_TRUE(building.respond(WriteEeprom, {"1", "0", "60", "66", "9"}).hang_up);
    }
    EXPECT_EQ(building.general_message("0:1", "S3AC"), "no reply") << "a module's telegram";
    EXPECT_EQ(building[0].read(Ram, 5), 0) << "a dropped write is stored";
    EXPECT_EQ(building[0].read(Ram, 44), 0) << "a dropped telegram is sent on";
    EXPECT_EQ(building.command(ReadRam, {"1", "0", "1", "5"}), "0|F");
    EXPECT_EQ(building.command(WriteRam, {"1", "0", "1", "6", "7"}), "F");
    EXPECT_EQ(building.command(WriteEeprom, {"1", "0", "1", "5", "7"}), "F") << "the other memory";
    EXPECT_EQ(building.command(WriteRam, {"1", "0", "3", "5", "7"}), "F") << "another module";
}

TEST(CentralUnit, LeavesTheFactoryWithAnEmptySimpleConfiguration) {
    Building building{load_scenario("addressed")};
    const auto central = building.central();
    EXPECT_EQ(central.read_words(Eeprom, 64, 5), (Words{1, 1, 30, 0, 0}));
    EXPECT_EQ(central.read(Eeprom, 0x100), 0xC0DE);
    const Param list = central.read(Eeprom, 0x103) / 2;
    EXPECT_EQ(central.read(Eeprom, list), 0xFE01);
    EXPECT_EQ(central.read_words(Eeprom, list + 16, 3), (Words{0xDA01, 5, 1}));

    central.write(Eeprom, 68, 2);
    central.write(Eeprom, 66, 0x8009);
    EXPECT_EQ(building[1].read(Eeprom, 3), 0x0900);
    EXPECT_EQ(building[2].read(Eeprom, 3), 0);
}

TEST(CentralUnit, HoldsTheScenariosCellsAsAnImageWithListsAndChecksum) {
    Building building{two_cells()};
    const auto central = building.central();
    const auto pointed_at = [&](Param pointer) { return static_cast<Param>(central.read(Eeprom, pointer) / 2); };
    EXPECT_EQ(central.read_words(Eeprom, 0x100, 2), (Words{0xCFDA, 0x0102}));
    EXPECT_EQ(central.read_text(Eeprom, 0x108, 8), "Depot");
    EXPECT_EQ(central.read(Eeprom, pointed_at(0x103) + 16), 0xFE07);
    EXPECT_EQ(central.read_words(Eeprom, pointed_at(0x111), 5), (Words{0x0001, 0x0002, 0x3D05, 0x3D05, 0}));
    EXPECT_EQ(central.read_text(Eeprom, pointed_at(pointed_at(0x112))), "QX2-1_004");
    EXPECT_EQ(central.read_text(Eeprom, pointed_at(pointed_at(0x114) + 2)), "Lamp");

    Words image = central.read_words(Eeprom, 0x100, central.read(Eeprom, 0x102) / 2);
    const auto stored = static_cast<uLong>(std::exchange(image[6], 0)) << 16 | std::exchange(image[7], 0);
    image.insert(image.begin(), {30, 0, 0, 5});
    const Bytes covered = bus::words_to_bytes(image);
    EXPECT_EQ(stored, crc32_z(0, covered.data(), covered.size()));
}

TEST(CentralUnit, GivesAPoolTextAWordForEachTwoCharactersAsTheConfiguratorDoes) {
    Building building{parse_scenario(R"({"central": {"cells": [{"id": 7}]},
        "modules": [{"address": "61:5", "type": "LG1", "cell": 7, "module_id": "Küche"}]})")};
    const auto central = building.central();
    const auto pointed_at = [&](Param pointer) { return static_cast<Param>(central.read(Eeprom, pointer) / 2); };
    // The description is the pool's last text, so the image ends with it.
    const Param description = pointed_at(pointed_at(0x114));
    const Param image_end = 0x100 + central.read(Eeprom, 0x102) / 2;

    EXPECT_EQ(central.read_text(Eeprom, description), "Küche");
    // Five characters and the zero byte, although "ü" takes two bytes in UTF-8.
    EXPECT_EQ(image_end - description, 3);
}

TEST(CentralUnit, ACommissionedImageNamesEachAlarmPointDamperAndOutputOnce) {
    Building building{load_scenario("demo")};
    const auto central = building.central();
    std::vector<std::string> names;
    for (auto record = static_cast<Param>(central.read(Eeprom, 0x103) / 2); central.read(Eeprom, record) != 0;) {
        const int kind = central.read(Eeprom, record) >> 8;
        const std::size_t fields = kind == 0xDA ? 3 : 1;
        for (std::size_t field = 0; field < fields; ++field) {
            const auto name = central.read_text(Eeprom, static_cast<Param>(record + 8 + 8 * field), 8);
            // A module with one damper leaves the second name empty.
            if (kind != 0xFE && !(field == 2 && name.empty())) {
                names.push_back(name);
            }
        }
        record += kind == 0xDA ? 32 : 16;
    }
    EXPECT_THAT(names, testing::IsSupersetOf({"00:01 Alarm", "00:01 Damper 1", "00:02 Damper 2", "00:20 Output 1"}));
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end()) << testing::PrintToString(names);
    EXPECT_EQ(std::ranges::count(names, ""), 0);
}

TEST(CentralUnit, SendsTheWatchdogTimeToConfiguredDamperModules) {
    Building building{two_cells()};
    building.command(WriteEeprom, {"1", "0", "60", "66", "32813"});
    // The flag that asked for it is clear before the writer can read the word back.
    EXPECT_EQ(building.central().read(Eeprom, 66), 0x002D);
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(building[index].read(Eeprom, 3), index < 2 ? 0x2D00 : 0) << index;
    }
}

TEST(CentralUnit, ItsClockIsHeldWhileItIsSetAndThenRuns) {
    Building building{two_cells()};
    const auto central = building.central();
    central.write(Ram, 55, 1);
    for (Param param = 48; const Word value : {2028, 2, 28, 23, 59, 58, 0}) {
        EXPECT_EQ(building.command(WriteRam, {"1", "0", "60", std::to_string(param++), std::to_string(value)}), "F");
    }
    central.write(Ram, 55, 3);
    building.skip(5s);
    EXPECT_EQ(central.read_words(Ram, 48, 7), (Words{2028, 2, 29, 0, 0, 3, 1}));
}

TEST(FrontPanel, LedsFollowTheModules) {
    Building building{two_cells()};
    const auto leds = [&] { return building.central().read(Ram, 0x38) & 0x70; };
    EXPECT_EQ(leds(), 0x10);
    building[2].trip_detector();
    EXPECT_EQ(leds(), 0x20);
    building[3].set_plugged(false);
    EXPECT_EQ(leds(), 0x60);
    EXPECT_EQ(building.central().read_words(Ram, 80, 5), (Words{1, 1, 0, 0, 0}));
    building.central().write(Ram, 197, 1);
    EXPECT_EQ(building.central().read(Ram, 197), 3);
    EXPECT_EQ(leds(), 0x40);
}

TEST(FrontPanel, EveryKeyChangesTheDisplayAndItsBitClears) {
    for (int key = 0; key < 8; ++key) {
        Building building{two_cells()};
        const auto central = building.central();
        const Words before = central.read_words(Ram, 0xD8, 0xFF - 0xD8);
        central.write(Ram, 0xFF, 1 << key);
        EXPECT_NE(central.read_words(Ram, 0xD8, 0xFF - 0xD8), before) << key;
        EXPECT_EQ(building.command(ReadRam, {"1", "0", "60", "255"}), std::to_string(1 << key) + "|F");
        EXPECT_EQ(central.read(Ram, 0xFF), 0);
    }
}

TEST(FrontPanel, QuickBitWritesPressEachKeyOnce) {
    Building building{two_cells()};
    for (const auto* set_bit : {"80FFS4", "80FFS4", "80FFS6"}) { // Right, Right, Down
        building.ask("0:60", set_bit);
    }
    EXPECT_EQ(building.central().read_text(Ram, 0xD8, 9), "COMMANDS      3/5");
    EXPECT_EQ(building.central().read_text(Ram, 0xEA, 9), ">Reset detectors");
}

TEST(FrontPanel, TheMenuScrollsAndRunsCommands) {
    Building building{two_cells()};
    const auto central = building.central();
    const auto press = [&](std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            central.write(Ram, 0xFF, 1 << static_cast<int>(key));
        }
    };
    press({Key::F2, Key::Enter, Key::Right, Key::Up});
    std::vector<std::string> rows;
    for (const Param row : {0xD8, 0xE1, 0xEA, 0xF3}) {
        rows.push_back(central.read_text(Ram, row, 9));
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"MODULES       2/5", " 00:02 QX2 TEST", " 00:03 QX2 TEST", ">61:05 LG1 OK"}));
    EXPECT_EQ(central.read(Ram, 0xFE), 0x0183);
    building.skip(250ms);
    EXPECT_EQ(central.read(Ram, 0xFF), 0);
}

} // namespace
} // namespace vumo::sim::test
