// What the records that the workers send and the state holds derive from their fields.

#include <gmock/gmock.h>

#include "fieldapp/app/vumo/records/seq_addr_info.hpp"
#include "fieldapp/app/vumo/records/vr2_config.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

TEST(Vr2ConfigRecord, IsFinishedWhenBothListsAreDoneOrTheReadingStopped) {
    EXPECT_TRUE(Vr2Config{}.finishedReading());
    EXPECT_FALSE(Vr2Config{.comListPosition = 300}.finishedReading());
    EXPECT_FALSE(Vr2Config{.userLogicPositions = {400}}.finishedReading());
    EXPECT_TRUE((Vr2Config{.comListPosition = 300, .failedToFinish = true}.finishedReading()));
}

TEST(Vr2ConfigRecord, ItsIoModulesAreThoseThatAreNoDamperModules) {
    const Vr2Config config{.fireCellDamperModules = {{1, {{0, 1}, {0, 2}}}, {2, {{0, 3}}}},
                           .comListModules = {{1, {{0, 2}, {0, 10}}}},
                           .userLogicModules = {{0, 3}, {62, 3}}};
    EXPECT_THAT(config.damperModules(), testing::ElementsAre(Address{0, 1}, Address{0, 2}, Address{0, 3}));
    EXPECT_THAT(config.ioModules(), testing::ElementsAre(Address{0, 10}, Address{62, 3}));
}

TEST(Vr2ConfigRecord, DiffersInAnythingButWhetherTheWatchdogIsBeingSent) {
    const Vr2Config config{.type = Vr2ConfigType::smokeConfig,
                           .checksum = 7,
                           .fireCellDamperModules = {{1, {{0, 1}}}},
                           .sendingWatchdog = true};
    auto same = config;
    same.sendingWatchdog = false;
    EXPECT_FALSE(Vr2Config::isDifferent(config, same));
    EXPECT_FALSE(Vr2Config::isDifferent(std::nullopt, std::nullopt));
    EXPECT_TRUE(Vr2Config::isDifferent(config, std::nullopt));
    EXPECT_TRUE(Vr2Config::isDifferent(std::nullopt, config));

    const std::function<void(Vr2Config&)> changes[] = {
        [](auto& c) { c.checksum = 8; },
        [](auto& c) { c.runFlag = true; },
        [](auto& c) { c.comListPosition = 300; },
        [](auto& c) { c.type = Vr2ConfigType::hazeEdit; },
        [](auto& c) { c.projectName = "A"; },
        [](auto& c) { c.failedToFinish = true; },
        [](auto& c) { c.userLogicPositions = {400}; },
        [](auto& c) { c.fireCellDamperModules[1].insert({0, 2}); },
        [](auto& c) { c.comListModules[1] = {}; },
        [](auto& c) { c.userLogicModules.insert({62, 3}); },
    };
    for (int index = 0; const auto& change : changes) {
        auto other = config;
        change(other);
        EXPECT_TRUE(Vr2Config::isDifferent(config, other)) << index++;
    }
}

TEST(SearchResultRecord, BlinksByItselfOnlyWhenOurOwnIdentificationIsNotJustOver) {
    FoundSearchResult result;
    EXPECT_FALSE(result.isReversedIdentifying());
    result.statusBits[ExtendedStatusBit::isIdentifying] = std::unexpected(VumoCommunicationError::silent);
    EXPECT_FALSE(result.isReversedIdentifying());
    result.statusBits[ExtendedStatusBit::isIdentifying] = true;
    EXPECT_TRUE(result.isReversedIdentifying());
    result.justStoppedIdentifying = true;
    EXPECT_FALSE(result.isReversedIdentifying());
}

TEST(SeqAddrRecord, AnUpdateKeepsTheAddressAndMovesTheChangeTimeOnlyForANewAnswer) {
    const TimeStamp addressed{1s};
    const SeqAddrInfo row{61, 7, DeviceRecord{.deviceType = KnownDeviceType::qx2}, addressed, addressed, addressed};

    const auto asked = row.updateWith(row.device, addressed + 5s);
    EXPECT_EQ(asked.address(), (Address{61, 7}));
    EXPECT_EQ(asked.updateTime, addressed + 5s);
    EXPECT_EQ(asked.changeTime, addressed);

    const auto gone = asked.updateWith(std::unexpected(VumoCommunicationError::doubleAddressing), addressed + 9s);
    EXPECT_EQ(gone.addressedTime, addressed);
    EXPECT_EQ(gone.changeTime, addressed + 9s);
}

TEST(SeqAddrRecord, WhetherTheModuleTookItsConfirmationIsKeptOnlyWhileItsTypeAnswersThere) {
    const TimeStamp addressed{1s};
    const SeqAddrInfo row{0,
                          7,
                          DeviceRecord{.deviceType = KnownDeviceType::qx2},
                          addressed,
                          addressed,
                          addressed,
                          VumoCommunicationError::invalidValue};
    const auto unreadable = row.updateWith(std::unexpected(VumoCommunicationError::invalidReply), addressed + 1s);
    EXPECT_EQ(unreadable.unconfirmed, VumoCommunicationError::invalidValue);
    EXPECT_EQ(unreadable.updateWith(row.device, addressed + 2s).unconfirmed, VumoCommunicationError::invalidValue);
    const auto other = row.updateWith(DeviceRecord{.deviceType = KnownDeviceType::t03}, addressed + 3s);
    EXPECT_EQ(other.unconfirmed, std::nullopt);
}

} // namespace
} // namespace vumo::field
