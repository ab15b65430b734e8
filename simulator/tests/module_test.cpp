#include <gtest/gtest.h>

#include "simulator/tests/building.hpp"

namespace vumo::sim::test {
namespace {

const Scenario& two_dampers() {
    static const auto scenario = Building::with(R"({"address": "0:1", "type": "QX2", "variant": 0})");
    return scenario;
}

constexpr auto read_status = "20";
constexpr auto reset_detector = "S2AC";
constexpr auto start_test = "S4AC";

TEST(DamperModule, SmokeLatchesAndClosesTheDampersUntilAReset) {
    Building building{two_dampers()};
    EXPECT_EQ(building.ask("0:1", read_status), "1A01");

    building[0].set_smoke(true);
    EXPECT_EQ(building.ask("0:1", read_status), "2002");
    building.skip(3s);
    building.ask("0:1", reset_detector);
    building.ask("0:1", start_test);
    building[0].set_smoke(false);
    EXPECT_EQ(building.ask("0:1", read_status), "2502") << "neither a reset in smoke nor a test has any effect";

    EXPECT_EQ(building.ask("0:1", reset_detector), "0004");
    EXPECT_EQ(building.ask("0:1", "2C"), "0000");
    building.skip(3s);
    EXPECT_EQ(building.ask("0:1", read_status), "1A01");
}

TEST(DamperModule, AFunctionTestFailsForAStuckDamperUntilOnePasses) {
    Building building{two_dampers()};
    building[0].set_stuck(2);
    EXPECT_EQ(building.ask("0:1", start_test), "0010");
    EXPECT_EQ(building.ask("0:1", "2C"), "0000");
    building.skip(5s);
    EXPECT_EQ(building.ask("0:1", read_status), "1910");
    building.skip(6s);
    EXPECT_EQ(building.ask("0:1", read_status), "1A10");
    building.skip(1s);
    EXPECT_EQ(building.ask("0:1", read_status), "1A61");

    building[0].set_stuck(2, false);
    building.ask("0:1", start_test);
    building.skip(1h);
    EXPECT_EQ(building.ask("0:1", read_status), "1A01");
}

TEST(DamperModule, CommandsMoveTheDampersAndFireOutranksThem) {
    for (const auto& [command, status] : std::vector<std::pair<std::string, std::string>>{
             {"0008", "1501"}, {"0009", "1A01"}, {"0002", "1502"}, {"0003", "1502"}}) {
        Building building{two_dampers()};
        building.ask("0:1", "AC" + command);
        building.skip(3s);
        EXPECT_EQ(building.ask("0:1", read_status), status) << command;
    }
}

TEST(DamperModule, AForcedFlagOutlastsOtherChanges) {
    Building building{two_dampers()};
    building[0].set_flag(StatusFlag::DetectorService);
    building[0].trip_detector();
    EXPECT_EQ(building.ask("0:1", read_status), "6002");
    building.ask("0:1", reset_detector);
    EXPECT_EQ(building.ask("0:1", read_status), "5A01");
}

TEST(DamperModule, TheWatchdogExpiresOnlyOnASilentBus) {
    Building building{Building::with(R"({"address": "0:1", "type": "QX2", "watchdog": 30})")};
    building.skip(1h);
    EXPECT_FALSE(building[0].flag(StatusFlag::Fire)) << "the central unit polls";

    building.central().write(Eeprom, 65, 0);
    building.skip(29s);
    building.ask("0:9", "\x05");
    building.skip(29s);
    EXPECT_FALSE(building[0].flag(StatusFlag::Fire));

    building.skip(4s);
    EXPECT_EQ(building.ask("0:1", read_status), "1102");
    EXPECT_EQ(building.ask("0:1", read_status), "1001");
}

TEST(Module, IdentifiesItselfOnRequestOrByHand) {
    Building building{Building::with(R"({"address": "0:1", "type": "QX3"}, {"address": "0:2", "type": "N45"})")};
    EXPECT_EQ(building.ask("0:1", "S888"), "0100");
    EXPECT_EQ(building.ask("0:1", "1F"), "1000");
    building.skip(3s);
    EXPECT_EQ(building.ask("0:1", "1F"), "0000");

    building[0].press(Press::Tap);
    building.skip(1h);
    EXPECT_EQ(building.ask("0:1", "1F"), "1000");
    building.ask("0:1", "RF88");
    EXPECT_FALSE(building[0].is_blinking());

    building.ask("0:2", "880100");
    EXPECT_EQ(building.ask("0:2", "08"), "0100") << "on an I/O module the bit is an output";
}

TEST(Module, OnlyAPressedModuleTakesAnOfferedAddress) {
    Building building{Building::with(R"({"type": "QX2", "count": 3}, {"type": "N45"})")};
    EXPECT_EQ(building.ask("0:62", "\x05"), "garbled");
    EXPECT_EQ(building.ask("0:0", "Q\x01"), "silent");

    building[3].press();
    building[2].press(Press::Long);
    building[0].press();
    EXPECT_EQ(building.ask("0:0", "Q\x7D\x01"), "") << "an N45 has no group, so the next in line answers";
    EXPECT_EQ(building.ask("0:0", "Q\x01"), "");
    EXPECT_EQ(building.ask("64:0", "Q\x40\x02"), "");
    EXPECT_EQ(building.ask("64:0", "Q\x40\x03"), "silent");

    const std::vector<VumoAddr> expected{{0, 2}, {0, 62}, {61, 1}, {0, 1}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(building[index].address(), expected[index]) << index;
        EXPECT_EQ(building[index].flag(StatusFlag::FunctionTest), index == 2) << index;
    }
}

/// The entries from the oldest to the newest, found as a log viewer finds them.
std::vector<Words> log_of(const UnitHandle& unit) {
    const Words header = unit.read_words(Eeprom, 0x1000, 12);
    const int start = header[1];
    const int size = header[2];
    const int next = header[4];
    const int oldest = header[5];
    const int words = header[3] == 0 ? 0 : oldest < next ? next - oldest : next - oldest + size;
    std::vector<Words> entries;
    for (int offset = 0; offset < words; offset += 8) {
        entries.push_back(unit.read_words(Eeprom, start + (oldest - start + offset) % size, 8));
    }
    return entries;
}

TEST(EventLog, RecordsChangesAndEventsOnlyWhileItIsOn) {
    Building building{Building::with(R"({"address": "0:1", "type": "T03", "watchdog": 8})")};
    building.ask("0:1", "C50001");
    EXPECT_TRUE(log_of(building[0]).empty());

    building.ask("0:1", "D00AS0");
    building.ask("0:1", "C50002");
    building.ask("0:1", "C50002");
    building.central().set_plugged(false);
    building.skip(1min);
    building.ask("0:1", "05");
    building[0].set_plugged(false);
    building[0].set_plugged(true);

    constexpr Word date = 25 << 9 | 1 << 5 | 6;
    constexpr Word eight = 8 << 11;
    constexpr Word minute = 1 << 5;
    EXPECT_EQ(log_of(building[0]), (std::vector<Words>{
                                       {0x5511, date, eight, 1, 0, 5, 2, 1},
                                       {0x5503, date, eight + 1, 2, 0x1010, 0x8002, 0x8002, 0x8002},
                                       {0x5503, date, eight + minute, 3, 0x1018, 0x8003, 0x8003, 0x8003},
                                       {0x5503, date, eight + minute, 4, 0x1020, 0x8001, 0x8001, 0x8001},
                                       {0x5503, date, eight + minute, 5, 0x1028, 0x8000, 0x8000, 0x8000},
                                   }));
}

TEST(EventLog, KeepsTheNewestEntriesAsItWraps) {
    Building building{Building::with(R"({"type": "QX3", "log": {"active": true, "capacity": 4, "history": 2}})")};
    for (Word written = 3; written <= 13; ++written) {
        building[0].write(Ram, 100, written);
        const auto entries = log_of(building[0]);
        ASSERT_EQ(entries.size(), std::min<int>(written, 4));
        for (int sequence = written - static_cast<int>(entries.size()); const Words& entry : entries) {
            EXPECT_EQ(entry[3], ++sequence);
        }
        EXPECT_EQ(building[0].read_words(Eeprom, building[0].read(Eeprom, 0x1006), 8), entries.back());
        EXPECT_EQ(building[0].read(Eeprom, 0x1009), written / 4);
    }
}

TEST(EventLog, ADamagedHeaderHarmsNoOtherMemory) {
    Building building{Building::with(R"({"type": "QX3", "module_id": "Atrium", "log": {"active": true}})")};
    for (const Word next : {272, 0xFFF8}) {
        building[0].write(Eeprom, 0x1004, next);
        building[0].write(Ram, 100, next);
    }
    EXPECT_EQ(building[0].read_text(Eeprom, 272), "Atrium");
}

} // namespace
} // namespace vumo::sim::test
