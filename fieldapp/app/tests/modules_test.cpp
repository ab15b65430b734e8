// Searching, addressing and commanding modules, from the controller down to the simulated building.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/field_rig.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"
#include "simulator/wire/request.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using bus::MemType;
using sim::StatusFlag;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Failure = std::optional<VumoCommunicationError>;

constexpr std::string_view threeDampers = R"({"modules": [
    {"address": "00:01", "type": "QX2"}, {"address": "00:02", "type": "QX3", "variant": 3},
    {"address": "61:01", "type": "QX1"}, {"address": "61:02", "type": "T03"}]})";

std::string textOf(sim::VumoAddr address) {
    return toAddressStr({address.group, address.station}, true);
}

AddressChangeOutcome move(FieldRig& rig, Address from, Address to) {
    return rig.answerOf<AddressChangeOutcome>([&](auto context, auto done) {
        rig.controller.modifyResultAddress(rig.row(from), to.group, to.station, context, done);
    });
}

/// Whom the telegrams so far asked one thing; they are forgotten.
struct Asked {
    std::vector<Address> addresses;
    /// Of every kind.
    std::size_t telegrams = 0;
};

/// `payload` is the telegram's text between the recipient and the parity byte; without it, every telegram counts.
Asked takeAsked(FieldRig& rig, std::optional<std::string_view> payload = std::nullopt) {
    Asked asked;
    for (const auto& [link, request, reply] : rig.building.telegrams()) {
        ++asked.telegrams;
        const bool hasGroup = (request[1] & bus::group_byte_mark) != 0;
        const std::span recipient(request.begin() + 1, hasGroup ? 2 : 1);
        const auto text = bus::as_chars(request);
        if (!payload || text.substr(1 + recipient.size(), text.size() - recipient.size() - 3) == *payload) {
            asked.addresses.push_back({hasGroup ? recipient[0] - bus::group_byte_mark : 0, recipient.back()});
        }
    }
    rig.building.clear_traffic();
    return asked;
}

TEST(Search, FindsAFullBusWithItsFieldsAndFlags) {
    FieldRig rig({.scenario = sim::load_scenario("full-bus")});
    rig.building.module("63:59").set_flag(StatusFlag::DetectorService);
    rig.connectOverNet();
    rig.controller.setParameterField(ParameterField::centralId, true);
    rig.search();

    ASSERT_EQ(rig.state.searchResultsLength(), 236);
    for (const auto id : rig.state.defaultSearchResultsOrder()) {
        const auto& module = *rig.state.getFoundSearchResult(id);
        EXPECT_EQ(module.paramFields.at(ParameterField::watchdog), "30");
        EXPECT_EQ(module.paramFields.at(ParameterField::centralId), "Full bus");
        EXPECT_THAT(module.statusBits, SizeIs(15));
        EXPECT_EQ(module.statusBits.at(PrimaryStatusBit::sdServiceRequest), id == rig.row({63, 59}));
    }
}

TEST(Search, TellsEveryTypeADoubleAddressAndSetsAMissingGroupBit) {
    RigSetup setup;
    setup.scenario.modules[0].group_bit = false;
    FieldRig rig(setup);
    rig.building.module("00:02").set_faults({.double_address = true});
    rig.connectOverNet();
    rig.search();

    EXPECT_TRUE(bus::bit_of(rig.building.module("00:01").read(MemType::Eeprom, 2), 11));
    EXPECT_EQ(rig.module({0, 4}).paramFields.at(ParameterField::moduleId), "Café kitchen");
    EXPECT_THAT(rig.module({0, 6}).statusBits, SizeIs(16));
    EXPECT_THAT(rig.module({0, 22}).statusBits, IsEmpty());
    EXPECT_EQ(rig.state.getFoundSearchResult(rig.row({0, 2})), nullptr);

    rig.building.module("00:02").set_faults({});
    rig.controller.refreshSearchResultData(rig.row({0, 2}));
    ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.getFoundSearchResult(rig.row({0, 2})) != nullptr; }));
    for (const auto& unit : rig.building.modules()) {
        const auto address = unit.address();
        EXPECT_EQ(rig.module({address.group, address.station}).device.deviceType->articleID(), unit.type());
    }
}

TEST(Search, ABusThatCarriesNoAnswerEndsTheSearchInAFailureRatherThanAnEmptyList) {
    const struct {
        sim::BusFaults faults;
        VumoCommunicationError cause;
    } cases[] = {{{.short_circuit = sim::ShortCircuit::ToGround}, VumoCommunicationError::busShorted},
                 {{.failed_send = true}, VumoCommunicationError::failedSending}};
    for (const auto& [faults, cause] : cases) {
        SCOPED_TRACE(static_cast<int>(cause));
        FieldRig rig(threeDampers);
        rig.connectOverNet();
        rig.search({0, 1}, {0, 1});
        rig.building.set_faults(faults);
        rig.search();
        EXPECT_EQ(rig.state.searchError(), (ConnectionFailure{ConnectionError::connectionFailureNet, cause}));
        EXPECT_THAT(rig.addresses(), IsEmpty());

        rig.building.set_faults({});
        rig.search();
        EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:02", "61:01", "61:02"));
    }
}

TEST(Search, OverASerialAdapterALineThatFallsSilentEndsTheSearchInAFailureRatherThanFreeAddresses) {
    // No central unit reports the short: the line only falls silent, echo and modules alike.
    const auto shorted = ConnectionFailure{ConnectionError::connectionFailureCom, VumoCommunicationError::silent};
    for (const bool echo : {false, true}) {
        for (const bool fromTheStart : {false, true}) {
            SCOPED_TRACE(std::string(echo ? "an adapter that echoes" : "an adapter without an echo") +
                         (fromTheStart ? ", shorted from the start" : ", shorted after the modules"));
            FieldRig rig({.scenario = sim::parse_scenario(R"({"modules": [{"address": "00:01", "type": "QX2"},
                                                                            {"address": "00:02", "type": "QX2"}]})"),
                          .simulator = {.echo = echo},
                          .server = {.serial_reply_timeout = 500ms}});
            rig.connectOverSerial();
            // The line answers at the end: the silence after the modules is free addresses.
            rig.search({0, 1}, {0, 4});
            EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:02"));
            EXPECT_EQ(rig.state.lastSearchFailure(), std::nullopt);

            if (fromTheStart) {
                rig.building.set_faults({.short_circuit = sim::ShortCircuit::ToGround});
                rig.search({0, 1}, {0, 4});
                EXPECT_THAT(rig.addresses(), IsEmpty());
                EXPECT_EQ(rig.state.lastSearchBlindFrom(), (Address{0, 1}));
            } else {
                rig.building.clear_traffic();
                rig.controller.startSearch({0, 1}, {63, 63});
                rig.require([&] { return rig.addresses().size() == 2; }, "the modules");
                rig.building.set_faults({.short_circuit = sim::ShortCircuit::ToGround});
                rig.require([&] { return !isRunning(rig.state.searchingStatus()); }, "the end of the search");
                EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:02"));
                // Told within about a second of silence, rather than at the search's end, and from where on the
                // silence may hide modules.
                const auto asked = takeAsked(rig).addresses;
                EXPECT_LT(*std::ranges::max_element(asked), (Address{61, 1}));
                const auto blindFrom = rig.state.lastSearchBlindFrom();
                ASSERT_TRUE(blindFrom.has_value());
                EXPECT_GE(*blindFrom, (Address{0, 3}));
                EXPECT_LE(*blindFrom, *std::ranges::max_element(asked));
            }
            EXPECT_FALSE(rig.state.lastSearchReachedEnd()) << "the search stopped";
            EXPECT_EQ(rig.state.lastSearchFailure(), shorted);
            EXPECT_EQ(rig.state.searchError(), shorted);
        }
    }

    // A line on which nothing ever answered, here one shorted before the port was opened, cannot be told from an empty
    // bus; and a probe that could not tell is not sent again at the next address, since each takes as long on the wire
    // as an address.
    FieldRig rig({.scenario = sim::parse_scenario(R"({"modules": []})"),
                  .simulator = {.echo = false},
                  .server = {.serial_reply_timeout = 60ms}});
    rig.building.set_faults({.short_circuit = sim::ShortCircuit::ToGround});
    rig.connectOverSerial();
    rig.building.clear_traffic();
    const auto started = std::chrono::steady_clock::now();
    rig.search({0, 1}, {0, 63});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(rig.state.lastSearchFailure(), std::nullopt);
    const auto asked = takeAsked(rig).addresses;
    const auto probes = std::ranges::count(asked, Address{0, 0});
    EXPECT_LE(probes, took.count() + 2) << "about one a second, over " << took.count() << " s";
}

TEST(Search, AReplyThatCannotBeReadIsAModuleThatIsAskedUntilItAnswersCleanly) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    // Every telegram of the enquiry, and its fallback, is answered garbled.
    rig.building.module("00:02").set_faults({.corrupt_replies = 1000});
    rig.search({0, 1}, {0, 4});
    EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:02"));
    const auto row = rig.row({0, 2});
    EXPECT_TRUE(std::holds_alternative<DoubleAddressedSearchResult>(*rig.state.getSearchResult(row)));
    EXPECT_EQ(rig.state.searchError(), std::nullopt);

    rig.building.module("00:02").set_faults({});
    rig.require(
        [&] {
            const auto* found = rig.state.getFoundSearchResult(row);
            return found && found->device.deviceType == KnownDeviceType::qx3;
        },
        "the module that now answers cleanly");
}

TEST(Search, StopsWithinOneAddress) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    rig.states->settings.setAllGroupsEnabled(true);
    rig.controller.startSearch({1, 1}, {60, 63});
    ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.searchingAt().has_value(); }));
    rig.controller.stopSearch();
    const auto askedByThen = rig.building.telegrams().size();
    ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.searchingStatus() == ProcessStatus::finished; }));
    EXPECT_LE(rig.building.telegrams().size(), askedByThen + 1);

    // This one is stopped while it still waits for its turn.
    rig.controller.resetAllDetectors();
    rig.controller.startSearch({1, 1}, {60, 63});
    rig.controller.stopSearch();
    rig.settle();
}

TEST(Search, AsksGroupsOneToSixtyOnlyWhenAllGroupsAreEnabled) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    const auto asked = [&] { return takeAsked(rig, "\x05\x05").addresses; };
    const auto groupsOf = [](const std::vector<Address>& addresses) {
        std::vector<int> groups;
        for (const auto address : addresses) {
            if (groups.empty() || groups.back() != address.group) {
                groups.push_back(address.group);
            }
        }
        return groups;
    };

    rig.building.clear_traffic();
    rig.search({0, 62}, {62, 1});
    auto addresses = asked();
    EXPECT_THAT(groupsOf(addresses), ElementsAre(0, 61, 62));
    EXPECT_EQ(addresses.size(), 2 + 63 + 1);
    EXPECT_EQ(toAddressStr(addresses.front(), true), "00:62");

    rig.states->settings.setAllGroupsEnabled(true);
    rig.search({0, 63}, {2, 1});
    addresses = asked();
    EXPECT_THAT(groupsOf(addresses), ElementsAre(0, 1, 2));
    EXPECT_EQ(addresses.size(), 1 + 63 + 1);
}

TEST(Search, EndsWithAFailureAndKeepsItsResultsWhenTheLinkIsLost) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    rig.states->settings.setAllGroupsEnabled(true);
    rig.controller.startSearch({0, 1}, {63, 63});
    ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.searchResultsLength() == 2; }));
    rig.building.central().set_plugged(false);

    ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.searchingStatus() == ProcessStatus::finished; }));
    EXPECT_EQ(rig.state.searchError().value().reason, ConnectionError::connectionFailureNet);
    EXPECT_THAT(rig.addresses(), testing::IsSupersetOf({"00:01", "00:02"}));
}

TEST(Readings, FlagsAndNewColumnsFollowTheModules) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    rig.search();
    rig.controller.setParameterField(ParameterField::plc, true);
    rig.controller.setParameterField(ParameterField::centralId, true);
    rig.controller.identify(rig.row({0, 1}));
    rig.controller.stopIdentifying();
    EXPECT_TRUE(test::eventually_in_qt([&] {
        const auto& fields = rig.module({61, 2}).paramFields;
        return fields.contains(ParameterField::plc) && fields.contains(ParameterField::centralId);
    }));
    EXPECT_FALSE(rig.module({61, 1}).paramFields.contains(ParameterField::centralId));

    rig.building.module("61:01").trip_detector();
    const auto smoke = [&] { return rig.module({61, 1}).statusBits.at(PrimaryStatusBit::sdSmokeDetected); };
    EXPECT_TRUE(test::eventually_in_qt([&] { return smoke() == true; }));
    rig.controller.resetSmokeDetector(rig.row({61, 1}));
    EXPECT_TRUE(test::eventually_in_qt([&] { return smoke() == false; }));
    rig.building.module("61:01").set_plugged(false);
    EXPECT_TRUE(test::eventually_in_qt([&] { return failedWith(smoke(), VumoCommunicationError::silent); }));
}

TEST(Readings, ADoubleAddressIsReadUntilOneModuleAnswersThere) {
    FieldRig rig(threeDampers);
    rig.building.module("00:02").set_faults({.double_address = true});
    rig.connectOverNet();
    rig.search();
    const auto row = rig.row({0, 2});
    const auto isMarked = [&] {
        return std::holds_alternative<DoubleAddressedSearchResult>(*rig.state.getSearchResult(row));
    };
    ASSERT_TRUE(isMarked());

    const auto waitForRounds = [&](std::size_t rounds) {
        std::size_t asked = 0;
        rig.building.clear_traffic();
        rig.require([&] { return (asked += takeAsked(rig, "\x05").addresses.size()) >= rounds; }, "the rounds");
    };

    // A moment in which one twin is quiet, over two rounds of the update, keeps the mark, and so do the twins after it.
    // The quiet is counted in replies, so that it lasts two rounds however late this thread gets to look.
    rig.building.module("00:02").set_faults({.double_address = true, .lone_replies = 2});
    waitForRounds(5);
    EXPECT_TRUE(isMarked());

    rig.building.module("00:02").set_faults({});
    rig.require(
        [&] {
            const auto* found = rig.state.getFoundSearchResult(row);
            return found && found->device.deviceType == KnownDeviceType::qx3 && !found->statusBits.empty();
        },
        "the module that now answers alone");

    // The twins return: the reads of the flags meet them, and the row is marked again and asked as a marked row.
    rig.building.module("00:02").set_faults({.double_address = true});
    rig.require(isMarked, "the row marked again without a refresh");
    rig.settle();
    rig.building.clear_traffic();
    std::vector<Address> asked;
    rig.require(
        [&] {
            std::ranges::copy(takeAsked(rig, "\x05").addresses, std::back_inserter(asked));
            return asked.size() >= 2;
        },
        "the address asked again");
    EXPECT_THAT(asked, testing::Each(Address{0, 2}));
    EXPECT_TRUE(isMarked());
}

TEST(Readings, ADoubleAddressWhereNothingAnswersAnyLongerSaysSoAndIsAskedUntilAModuleAnswers) {
    FieldRig rig(threeDampers);
    rig.building.module("00:02").set_faults({.double_address = true});
    rig.connectOverNet();
    rig.search();
    const auto row = rig.row({0, 2});
    ASSERT_TRUE(std::holds_alternative<DoubleAddressedSearchResult>(*rig.state.getSearchResult(row)));

    // Both twins pulled: the row reads as that of a module that fell silent, not as a double address.
    rig.building.module("00:02").set_plugged(false);
    rig.require(
        [&] {
            const auto* found = rig.state.getFoundSearchResult(row);
            return found && found->enquiryFailed() &&
                   failedWith(found->paramFields.at(ParameterField::fwVersion), VumoCommunicationError::silent);
        },
        "the silence told");

    // It is still asked, and read once a module answers there alone.
    rig.building.module("00:02").set_faults({});
    rig.building.module("00:02").set_plugged(true);
    rig.require(
        [&] {
            const auto* found = rig.state.getFoundSearchResult(row);
            return found && found->device.deviceType == KnownDeviceType::qx3 && !found->enquiryFailed();
        },
        "the module that answers there now");
}

/// Rows whose flags are not polled: an I/O type whatever the mode, and any type while the flags are not shown.
struct UnpolledRow {
    Address at;
    StatusBitMode mode;
    KnownDeviceType type;
};
constexpr std::array unpolledRows{UnpolledRow{{61, 2}, StatusBitMode::automatic, KnownDeviceType::t03},
                                  UnpolledRow{{61, 2}, StatusBitMode::disabled, KnownDeviceType::t03},
                                  UnpolledRow{{0, 2}, StatusBitMode::disabled, KnownDeviceType::qx3}};

TEST(Readings, ADoubleAddressWithoutStatusFlagsIsAskedUntilOneModuleAnswersThere) {
    for (const auto& [at, mode, type] : unpolledRows) {
        const auto address = toAddressStr(at, true);
        SCOPED_TRACE(fmt::format("{}, flags {}", address, static_cast<int>(mode)));
        FieldRig rig(threeDampers);
        rig.controller.setStatusBitMode(mode);
        rig.connectOverNet();
        rig.search();
        const auto row = rig.row(at);

        // "Refresh data" finds the twin.
        rig.building.module(address).set_faults({.double_address = true});
        rig.controller.refreshSearchResultData(row);
        rig.require(
            [&] { return std::holds_alternative<DoubleAddressedSearchResult>(*rig.state.getSearchResult(row)); },
            "the double address");
        if (mode == StatusBitMode::disabled) {
            rig.settle();
            rig.building.clear_traffic();
            rig.require([&] { return rig.building.telegrams().size() >= 2; }, "the address asked again");
            // The plain type enquiry, a single telegram.
            const auto asked = takeAsked(rig, "\x05");
            EXPECT_EQ(asked.addresses.size(), asked.telegrams) << "nothing but the type enquiry";
            EXPECT_THAT(asked.addresses, testing::Each(at)) << "no other row is read while flags are not shown";
        }

        rig.building.module(address).set_faults({});
        rig.require(
            [&] {
                const auto* found = rig.state.getFoundSearchResult(row);
                return found && found->device.deviceType == type;
            },
            "the module that now answers alone");
    }
}

TEST(Readings, AModuleThatWasDoubleAddressedFromTheSearchIsReadByItsTypeOnceItAnswersAlone) {
    FieldRig rig(threeDampers);
    rig.building.module("61:02").set_faults({.double_address = true});
    rig.connectOverNet();
    rig.search();
    const auto row = rig.row({61, 2});
    ASSERT_TRUE(std::holds_alternative<DoubleAddressedSearchResult>(*rig.state.getSearchResult(row)));

    rig.building.module("61:02").set_faults({});
    rig.require(
        [&] {
            const auto* found = rig.state.getFoundSearchResult(row);
            return found && found->device.deviceType == KnownDeviceType::t03;
        },
        "the module that now answers alone");
    // As the search reads an I/O module: no damper's flags, on the bus or in the row. The round that was under way
    // when the mark went may still ask once at the address.
    const auto roundGoesOn = [&] { return rig.building.telegrams().size() >= 8; };
    rig.settle();
    rig.building.clear_traffic();
    rig.require(roundGoesOn, "the status update going round");
    rig.building.clear_traffic();
    rig.require(roundGoesOn, "the status update going round again");
    EXPECT_THAT(takeAsked(rig).addresses, testing::Not(testing::Contains(Address{61, 2})));
    EXPECT_THAT(rig.module({61, 2}).statusBits, IsEmpty());
}

TEST(Readings, AModuleThatFellSilentIsReadAgainOnceItAnswers) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    rig.search();
    auto unit = rig.building.module("00:02");
    const auto row = [&] { return rig.module({0, 2}); };
    const auto smoke = [&] { return row().statusBits.at(PrimaryStatusBit::sdSmokeDetected); };
    ASSERT_EQ(row().paramFields.at(ParameterField::watchdog), "0");

    // While it is silent, whoever holds that address may be changed or put in its place: here its watchdog time.
    unit.set_faults({.silent = true});
    rig.require([&] { return failedWith(smoke(), VumoCommunicationError::silent); }, "the silence");
    unit.write(MemType::Eeprom, 3, 50 << 8);
    unit.set_faults({});
    rig.require([&] { return smoke() == false; }, "the module answering again");
    rig.require([&] { return row().paramFields.at(ParameterField::watchdog) == "50"; }, "its time read again");
    EXPECT_EQ(row().device.deviceType, KnownDeviceType::qx3);

    // A module that answers on is not read again at every round of the flags: only the flags are asked. The reads of
    // its fields that the answer set going may still be under way for a round or two on a slow machine.
    const auto askedOverRounds = [&](std::size_t count) {
        std::set<std::string> asked;
        std::size_t rounds = 0;
        rig.require(
            [&] {
                for (const auto& [link, request, reply] : rig.building.telegrams()) {
                    if ((request[1] & bus::group_byte_mark) == 0 && request[1] == 2) {
                        ++rounds;
                        asked.emplace(bus::as_chars(request).substr(2, request.size() - 4));
                    }
                }
                rig.building.clear_traffic();
                return rounds >= count;
            },
            "rounds of the flags");
        return asked;
    };
    rig.settle();
    rig.building.clear_traffic();
    askedOverRounds(2);
    const auto asked = askedOverRounds(3);
    ASSERT_THAT(asked, SizeIs(1));

    // Put in its place during a silence, a module of a type without flags is read as that type, and its flags are no
    // longer asked for.
    unit.set_faults({.silent = true});
    rig.require([&] { return failedWith(smoke(), VumoCommunicationError::silent); }, "the second silence");
    unit.set_plugged(false);
    const auto other = rig.building.module("61:02");
    other.write(MemType::Eeprom, 0, other.read(MemType::Eeprom, 0) & 0xFF00);
    rig.require([&] { return row().device.deviceType == KnownDeviceType::t03; }, "the other module read");
    const auto flagsRead = *asked.begin();
    rig.building.clear_traffic();
    std::size_t othersRounds = 0;
    std::size_t itsRounds = 0;
    rig.require(
        [&] {
            for (const auto& [link, request, reply] : rig.building.telegrams()) {
                const auto text = bus::as_chars(request);
                if ((request[1] & bus::group_byte_mark) == 0) {
                    othersRounds += request[1] == 1 ? 1 : 0;
                    itsRounds += request[1] == 2 && text.substr(2, text.size() - 4) == flagsRead ? 1 : 0;
                }
            }
            rig.building.clear_traffic();
            return othersRounds >= 5;
        },
        "five rounds of the other module's flags");
    // A round that was under way when the type changed may still read them, once.
    EXPECT_LE(itsRounds, 1U);
}

TEST(Readings, AModuleWhoseTypeEnquiryFailedIsAskedAgainWhileItAnswersItsFlags) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    rig.search();
    const auto row = rig.row({0, 2});
    const auto type = [&] { return rig.module({0, 2}).device.deviceType; };

    // "Refresh data" meets a garbled reply to its type enquiry; the module answers cleanly from then on.
    rig.building.module("00:02").set_faults({.corrupt_replies = 4});
    rig.controller.refreshSearchResultData(row);
    rig.require([&] { return !type(); }, "the failed enquiry shown");
    EXPECT_TRUE(
        failedWith(rig.module({0, 2}).paramFields.at(ParameterField::fwVersion), VumoCommunicationError::invalidReply));
    rig.require([&] { return type() == KnownDeviceType::qx3; }, "its type read again");
    EXPECT_TRUE(rig.module({0, 2}).paramFields.at(ParameterField::fwVersion).has_value());
}

TEST(Readings, AModuleWhoseFlagsAreNotReadIsAskedAgainWhileItsTypeEnquiryFails) {
    for (const auto& [at, mode, type] : unpolledRows) {
        const auto address = toAddressStr(at, true);
        SCOPED_TRACE(fmt::format("{}, flags {}", address, static_cast<int>(mode)));
        FieldRig rig(threeDampers);
        // A double address at 00:01 is asked once a round whatever the mode, which paces the rounds below.
        rig.building.module("00:01").set_faults({.double_address = true});
        rig.controller.setStatusBitMode(mode);
        rig.connectOverNet();
        rig.search();
        const auto shownType = [&] { return rig.module(at).device.deviceType; };
        const auto askedOverRounds = [&](std::size_t rounds) {
            std::vector<Address> asked;
            std::size_t paced = 0;
            rig.require(
                [&] {
                    for (const auto& address : takeAsked(rig).addresses) {
                        paced += address == Address{0, 1} ? 1 : 0;
                        asked.push_back(address);
                    }
                    return paced >= rounds;
                },
                "rounds of the status update");
            return std::ranges::count(asked, at);
        };

        // "Refresh data" meets garbled replies, and they go on for a while.
        rig.building.module(address).set_faults({.corrupt_replies = 1000});
        rig.controller.refreshSearchResultData(rig.row(at));
        rig.require([&] { return !shownType(); }, "the failed enquiry shown");
        EXPECT_TRUE(
            failedWith(rig.module(at).paramFields.at(ParameterField::fwVersion), VumoCommunicationError::invalidReply));
        rig.settle();
        takeAsked(rig);
        const auto whileFailing = askedOverRounds(4);
        EXPECT_GE(whileFailing, 2) << "asked again while its enquiry fails";
        EXPECT_LE(whileFailing, 6) << "about once a round";

        rig.building.module(address).set_faults({});
        rig.require([&] { return shownType() == type; }, "its type read again");
        EXPECT_TRUE(rig.module(at).paramFields.at(ParameterField::fwVersion).has_value());
        // The refresh reads the row's other fields after its type, and gives way to other requests meanwhile.
        rig.require(
            [&] {
                return std::ranges::none_of(rig.module(at).paramFields, [](const auto& field) {
                    return failedWith(field.second, VumoCommunicationError::invalidReply);
                });
            },
            "the rest of the row read again");
        // Once read, the row is no longer asked, its flags not being read; a round under way may still ask once.
        rig.settle();
        takeAsked(rig);
        EXPECT_LE(askedOverRounds(5), 1);
    }
}

TEST(Readings, AModulePutInThePlaceOfAnotherIsReadByItsOwnType) {
    using Loss = std::function<void(FieldRig&)>;
    const std::vector<std::pair<std::string, Loss>> losses{
        {"a silence",
         [](FieldRig& rig) {
             rig.building.module("00:02").set_faults({.silent = true});
             rig.require(
                 [&] {
                     return failedWith(rig.module({0, 2}).statusBits.at(PrimaryStatusBit::sdSmokeDetected),
                                       VumoCommunicationError::silent);
                 },
                 "the silence");
         }},
        {"a garbled type enquiry",
         [](FieldRig& rig) {
             rig.building.module("00:02").set_faults({.corrupt_replies = 4});
             rig.controller.refreshSearchResultData(rig.row({0, 2}));
             rig.require([&] { return !rig.module({0, 2}).device.deviceType; }, "the failed enquiry shown");
         }},
    };
    for (const auto& [loss, lose] : losses) {
        SCOPED_TRACE(loss);
        FieldRig rig(threeDampers);
        rig.connectOverNet();
        rig.search();
        lose(rig);

        // The damper gives way to an I/O module, whose watchdog word counts quarter seconds: 240 is 60 s, where the
        // damper's scale would show 240 s.
        rig.building.module("00:02").set_plugged(false);
        const auto other = rig.building.module("61:02");
        other.write(MemType::Eeprom, 3, (other.read(MemType::Eeprom, 3) & 0x00FF) | (240 << 8));
        other.write(MemType::Eeprom, 0, other.read(MemType::Eeprom, 0) & 0xFF00);
        const auto watchdog = [&]() -> std::string {
            const auto& fields = rig.module({0, 2}).paramFields;
            const auto field = fields.find(ParameterField::watchdog);
            return field == fields.end() ? "not read" : field->second.value_or("failed");
        };
        rig.require([&] { return rig.module({0, 2}).device.deviceType == KnownDeviceType::t03; }, "the other module");
        // The refresh reads the row's fields after its type and gives way to other requests meanwhile: until then
        // the row shows no field read of the damper.
        EXPECT_THAT(watchdog(), testing::AnyOf("not read", "60"));
        rig.require([&] { return watchdog() != "not read"; }, "the watchdog read");
        EXPECT_EQ(watchdog(), "60");
    }
}

TEST(Readings, TheStatusUpdateGoesOnWhereAnotherRequestInterruptedIt) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    rig.search();
    std::set<std::string> updated;
    const auto takeStatusReads = [&] {
        int count = 0;
        for (const auto& [link, request, reply] : rig.building.telegrams()) {
            const bool hasGroup = (request[1] & bus::group_byte_mark) != 0;
            const auto payload = bus::as_chars(request).substr(hasGroup ? 3 : 2, request.size() - (hasGroup ? 5 : 4));
            if (payload == "20" || payload == "1FL1") {
                const int station = request[hasGroup ? 2 : 1];
                updated.insert(toAddressStr({hasGroup ? request[1] - bus::group_byte_mark : 0, station}, true));
                ++count;
            }
        }
        rig.building.clear_traffic();
        return count;
    };
    // Each module has a third of a second, so a read is followed at once by a more urgent request.
    const auto readThenInterrupt = [&] {
        rig.require([&] { return takeStatusReads() > 0; }, "a status read");
        rig.answerOf<BusResult<bool>>([&](auto context, auto done) {
            rig.controller.moduleExists(ModuleIdentifier::at({0, 40}), context, done);
        });
    };

    readThenInterrupt();
    updated.clear();
    for (int round = 0; round < 3; ++round) {
        readThenInterrupt();
    }
    EXPECT_THAT(updated, ElementsAre("00:01", "00:02", "61:01"));
}

TEST(SequentialAddressing, GivesOutAddressesAsButtonsArePressed) {
    FieldRig rig({.scenario = sim::load_scenario("factory-new")});
    const auto modules = rig.building.modules();
    const auto addresses = [&] {
        std::vector<std::string> texts;
        for (const auto id : rig.state.seqAddrResultsOrder()) {
            texts.push_back(toAddressStr(rig.state.getSeqAddrResult(id)->address(), true));
        }
        return texts;
    };
    const auto press = [&](int index) {
        const auto last = rig.state.lastAddedSeqAddrResultId();
        modules[index].press();
        rig.require([&] { return rig.state.lastAddedSeqAddrResultId() != last; }, "the module");
        return textOf(modules[index].address());
    };
    rig.connectOverNet();
    rig.controller.startSeqAddr({0, 57});
    EXPECT_EQ(press(0), "00:57");
    EXPECT_EQ(press(4), "00:58");
    EXPECT_EQ(rig.state.getSeqAddrResult(*rig.state.lastAddedSeqAddrResultId())->device->deviceType,
              KnownDeviceType::qx3);
    // The I/O modules stand at 00:59.
    EXPECT_EQ(press(1), "61:01");
    EXPECT_EQ(press(0), "61:02");
    EXPECT_TRUE(test::eventually_in_qt([&] {
        return addresses() == std::vector<std::string>{"00:58", "61:01", "61:02"};
    })) << "the module that was pressed twice has left its first address";
    EXPECT_THAT(rig.state.seqAddrSkipped(), ElementsAre(Address{0, 59}));

    rig.controller.setSeqAddrAddress({62, 1});
    rig.controller.setSeqAddrAddress({63, 59});
    rig.require(
        [&] {
            const auto offer = rig.building.telegrams().back().request;
            return bus::as_chars(offer).contains("Q\x7F\x3B");
        },
        "the new offer");
    EXPECT_EQ(press(2), "63:59");
    EXPECT_TRUE(test::eventually_in_qt([&] { return rig.state.seqAddrStatus() == ProcessStatus::finished; }));
    EXPECT_EQ(rig.state.seqAddrAddress(), (Address{0, 1}));

    rig.controller.startSeqAddr({0, 1});
    rig.controller.stopSeqAddr();
    rig.settle();
    EXPECT_EQ(rig.state.seqAddrCooldownEnd(), rig.clock.now() + 5s);
}

TEST(SequentialAddressing, OffersOnlyAddressesWhereNoModuleAnswers) {
    FieldRig rig(R"({"modules": [{"address": "00:01", "type": "QX2"}, {"address": "00:02", "type": "QX2"},
                                 {"address": "00:04", "type": "QX3"}, {"type": "QX2", "count": 4}]})");
    const auto waiting = rig.building.modules();
    rig.connectOverNet();
    rig.controller.startSeqAddr({0, 1});
    rig.require([&] { return rig.state.seqAddrAddress() == Address{0, 3}; }, "the first free address");
    EXPECT_THAT(rig.state.seqAddrSkipped(), ElementsAre(Address{0, 1}, Address{0, 2}));

    const auto press = [&](const sim::UnitHandle& module) {
        const auto last = rig.state.lastAddedSeqAddrResultId();
        module.press();
        rig.require([&] { return rig.state.lastAddedSeqAddrResultId() != last; }, "the module");
        return textOf(module.address());
    };
    EXPECT_EQ(press(waiting[3]), "00:03");
    rig.require([&] { return rig.state.seqAddrAddress() == Address{0, 5}; }, "the address after the taken one");
    EXPECT_EQ(press(waiting[4]), "00:05");
    EXPECT_THAT(rig.state.seqAddrSkipped(), ElementsAre(Address{0, 1}, Address{0, 2}, Address{0, 4}));

    // Its answer to the offer is lost, but it is found where it went.
    waiting[5].set_faults({.corrupt_replies = 1});
    EXPECT_EQ(press(waiting[5]), "00:06");
    EXPECT_EQ(rig.state.seqAddrAddress(), (Address{0, 7}));
    // So is one whose answer comes too late: it is not said to be a module that held the address before.
    waiting[6].set_faults({.late_replies = 1});
    EXPECT_EQ(press(waiting[6]), "00:07");
    EXPECT_EQ(rig.state.seqAddrAddress(), (Address{0, 8}));
    EXPECT_THAT(rig.state.seqAddrSkipped(), ElementsAre(Address{0, 1}, Address{0, 2}, Address{0, 4}));
    EXPECT_EQ(textOf(waiting[0].address()), "00:01");
    for (const auto id : rig.state.seqAddrResultsOrder()) {
        EXPECT_TRUE(rig.state.getSeqAddrResult(id)->device.has_value()) << "each answers alone";
    }
}

TEST(SequentialAddressing, ABusThatCarriesNoTelegramIsToldUntilItDoes) {
    FieldRig rig(R"({"modules": [{"address": "00:01", "type": "QX2"}, {"type": "QX2"}]})");
    const auto waiting = rig.building.modules()[1];
    rig.connectOverNet();
    rig.controller.startSeqAddr({0, 1});
    rig.require([&] { return rig.state.seqAddrAddress() == Address{0, 2}; }, "the first free address");
    EXPECT_EQ(rig.state.seqAddrBusFault(), std::nullopt);

    rig.building.set_faults({.failed_send = true});
    rig.require([&] { return rig.state.seqAddrBusFault() == VumoCommunicationError::failedSending; }, "the fault");
    rig.building.set_faults({});
    rig.require([&] { return rig.state.seqAddrBusFault() == std::nullopt; }, "the bus carrying again");
    waiting.press();
    rig.require([&] { return rig.state.lastAddedSeqAddrResultId().has_value(); }, "the module");
    EXPECT_EQ(textOf(waiting.address()), "00:02");
    rig.controller.stopSeqAddr();
    rig.require([&] { return !isRunning(rig.state.seqAddrStatus()); }, "the end of the run");
    EXPECT_EQ(rig.state.seqAddrBusFault(), std::nullopt);
}

TEST(SequentialAddressing, OverASerialAdapterALineThatCarriesNothingIsToldUntilItAnswers) {
    // No central unit reports the short: the line only falls silent, echo and modules alike. A short that is there
    // before the run is known by the line's answer when the port was opened; a pulled adapter is not reached at all.
    struct Case {
        std::string what;
        bool beforeStart = false;
        std::function<void(sim::Simulator&, bool)> fault;
        VumoCommunicationError told;
    };
    const auto shorts = [](sim::Simulator& building, bool on) {
        building.set_faults({.short_circuit = on ? sim::ShortCircuit::ToGround : sim::ShortCircuit::None});
    };
    const Case cases[] = {
        {"a short during the run", false, shorts, VumoCommunicationError::silent},
        {"a short before the run", true, shorts, VumoCommunicationError::silent},
        {"the adapter pulled during the run", false,
         [](sim::Simulator& building, bool on) { building.set_adapter_plugged(!on); },
         VumoCommunicationError::centralUnreachable},
    };
    for (const bool echo : {false, true}) {
        for (const auto& [what, beforeStart, fault, told] : cases) {
            SCOPED_TRACE(what + (echo ? ", an adapter that echoes" : ", an adapter without an echo"));
            FieldRig rig({.scenario = sim::parse_scenario(R"({"modules": [{"address": "00:01", "type": "QX2"},
                                                                            {"type": "QX2"}]})"),
                          .simulator = {.echo = echo},
                          .server = {.serial_reply_timeout = 500ms}});
            const auto waiting = rig.building.modules()[1];
            // Its link keeps its name when the adapter is back, as a USB adapter's stable name does.
            rig.connectOverSerial(rig.building.serial_link());
            if (beforeStart) {
                fault(rig.building, true);
                rig.controller.startSeqAddr({0, 1});
            } else {
                rig.controller.startSeqAddr({0, 1});
                rig.require([&] { return rig.state.seqAddrAddress() == Address{0, 2}; }, "the first free address");
                fault(rig.building, true);
            }
            rig.require([&] { return rig.state.seqAddrBusFault() == told; }, "the fault told");
            fault(rig.building, false);
            rig.require([&] { return rig.state.seqAddrBusFault() == std::nullopt; }, "the line answering again");
            rig.require([&] { return rig.state.seqAddrAddress() == Address{0, 2}; }, "the first free address");
            waiting.press();
            rig.require([&] { return rig.state.lastAddedSeqAddrResultId().has_value(); }, "the module");
            EXPECT_EQ(textOf(waiting.address()), "00:02");
            EXPECT_EQ(rig.state.seqAddrBusFault(), std::nullopt);
            rig.controller.stopSeqAddr();
            rig.require([&] { return !isRunning(rig.state.seqAddrStatus()); }, "the end of the run");
        }
    }
}

TEST(SequentialAddressing, OverASerialAdapterTheLineIsAskedOnlyOnceItHasBeenQuietForAWhile) {
    // Each probe of the line takes as long on the wire as an address; the free address is asked once a second.
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "an adapter that echoes" : "an adapter without an echo");
        FieldRig rig({.scenario = sim::parse_scenario(R"({"modules": [{"address": "00:01", "type": "QX2"},
                                                                        {"type": "QX2"}]})"),
                      .simulator = {.echo = echo},
                      .server = {.serial_reply_timeout = 250ms}});
        rig.connectOverSerial();
        rig.settle();
        rig.building.clear_traffic();
        rig.controller.startSeqAddr({0, 2});
        std::vector<Address> enquired;
        const auto count = [&](Address address) { return std::ranges::count(enquired, address); };
        rig.require(
            [&] {
                std::ranges::copy(takeAsked(rig, "\x05").addresses, std::back_inserter(enquired));
                return count({0, 2}) >= 9;
            },
            "nine checks of the free address");
        // The probe is the enquiry to every module: at the first check, and then once the line has been quiet for
        // three seconds, rather than at every check.
        EXPECT_GE(count({0, 0}), 1);
        EXPECT_LE(count({0, 0}) * 2, count({0, 2}));
        rig.controller.stopSeqAddr();
        rig.require([&] { return !isRunning(rig.state.seqAddrStatus()); }, "the end of the run");
    }
}

TEST(SequentialAddressing, AModuleThatDidNotTakeItsConfirmationIsReportedSo) {
    FieldRig rig(R"({"modules": [{"type": "QX2", "count": 2}]})");
    const auto waiting = rig.building.modules();
    waiting[1].set_faults({.protected_words = {{MemType::Eeprom, 8}}});
    rig.connectOverNet();
    rig.controller.startSeqAddr({0, 1});
    std::vector<std::optional<VumoCommunicationError>> unconfirmed;
    for (const auto& module : waiting) {
        const auto last = rig.state.lastAddedSeqAddrResultId();
        module.press();
        rig.require([&] { return rig.state.lastAddedSeqAddrResultId() != last; }, "the module");
        const auto& announced = *rig.state.getSeqAddrResult(*rig.state.lastAddedSeqAddrResultId());
        EXPECT_TRUE(announced.device.has_value()) << "it answers alone";
        unconfirmed.push_back(announced.unconfirmed);
    }
    EXPECT_THAT(unconfirmed, ElementsAre(std::nullopt, VumoCommunicationError::invalidValue));
    EXPECT_EQ(rig.building.modules()[1].read(MemType::Eeprom, 8), 0);
}

/// The telegrams so far to the module at that station that `isCounted` picks by what they ask.
std::size_t telegramsTo(FieldRig& rig, int station, const std::function<bool(const sim::Operation&)>& isCounted) {
    return std::ranges::count_if(rig.building.telegrams(), [&](const auto& telegram) {
        const auto request = sim::parse_request(telegram.request);
        return request && request->recipient.station == station && isCounted(request->operation);
    });
}

bool isConfirmation(const sim::Operation& operation) {
    const auto* write = std::get_if<sim::Write>(&operation);
    return write && write->memory == MemType::Eeprom && write->param == 8;
}

bool isEnquiry(const sim::Operation& operation) {
    return std::holds_alternative<sim::TypeEnquiry>(operation) ||
           std::holds_alternative<sim::ExtendedEnquiry>(operation);
}

/// Stops the run, and so waits until the state has taken all that the bus worker told before its end.
void stopAddressing(FieldRig& rig) {
    rig.controller.stopSeqAddr();
    rig.require([&] { return rig.state.seqAddrStatus() == ProcessStatus::finished; }, "the end of the run");
}

TEST(SequentialAddressing, TheRowSaysWhatTheModuleHoldsAfterItsLastConfirmation) {
    FieldRig rig(R"({"modules": [{"type": "QX2", "count": 2}]})");
    const auto waiting = rig.building.modules();
    // What each row has said of its confirmation, in turn, however many of the worker's answers the UI thread takes
    // at once.
    std::map<SeqAddrResultId, std::vector<std::optional<VumoCommunicationError>>> said;
    const auto note = [&](SeqAddrResultId row) {
        auto& course = said[row];
        const auto now = rig.state.getSeqAddrResult(row)->unconfirmed;
        if (course.empty() || course.back() != now) {
            course.push_back(now);
        }
    };
    const QObject listening;
    QObject::connect(&rig.state, &VumoState::seqAddrResultAdded, &listening,
                     [&](SeqAddrResultId row, int) { note(row); });
    QObject::connect(&rig.state, &VumoState::seqAddrResultChanged, &listening, note);
    rig.connectOverNet();
    rig.controller.startSeqAddr({0, 1});
    const auto press = [&](const sim::UnitHandle& module) {
        const auto last = rig.state.lastAddedSeqAddrResultId();
        module.press();
        rig.require([&] { return rig.state.lastAddedSeqAddrResultId() != last; }, "the module");
        return *rig.state.lastAddedSeqAddrResultId();
    };
    using Course = std::vector<std::optional<VumoCommunicationError>>;
    constexpr auto wrong = VumoCommunicationError::invalidValue;

    // The modules' answers are set before each press, so that their course does not hang on when the repeats come.
    // The first write is refused, and a repeat is taken.
    waiting[0].set_faults({.refused_writes = {{{MemType::Eeprom, 8}, 1}}});
    const auto refusedFirst = press(waiting[0]);
    rig.require([&] { return said[refusedFirst].size() >= 2; }, "the repeat that was taken");
    EXPECT_EQ(said[refusedFirst], (Course{wrong, std::nullopt}));
    EXPECT_EQ(waiting[0].read(MemType::Eeprom, 8), 0x100);

    // The first is taken, and the repeats stored wrong.
    waiting[1].set_faults({.wrong_read_back_from = {{{MemType::Eeprom, 8}, 2}}});
    const auto storedWrongLater = press(waiting[1]);
    rig.require([&] { return telegramsTo(rig, 2, isConfirmation) >= 3; }, "both repeats");
    stopAddressing(rig);
    EXPECT_EQ(said[storedWrongLater], (Course{std::nullopt, wrong}));
    EXPECT_EQ(waiting[1].read(MemType::Eeprom, 8), 0x101);
    EXPECT_EQ(said[refusedFirst], (Course{wrong, std::nullopt})) << "the other row is left as it was";
}

/// On a shorted bus neither a repeat of the confirmation nor a question at an earlier address reaches a module: the
/// rows keep what the modules answered before.
TEST(SequentialAddressing, AShortedBusLeavesWhatWasFoundOfTheModules) {
    FieldRig rig(R"({"modules": [{"type": "QX2", "count": 3}]})");
    const auto waiting = rig.building.modules();
    // The first module refuses its confirmation, and shorts the bus at the first repeat, however late that comes.
    waiting[0].set_faults({.protected_words = {{MemType::Eeprom, 8}}, .shorting_from = {{{MemType::Eeprom, 8}, 2}}});
    waiting[1].set_faults({.protected_words = {{MemType::Eeprom, 8}}});
    waiting[2].set_faults({.shorting_words = {{MemType::Eeprom, 8}}});
    rig.connectOverNet();
    const auto press = [&](const sim::UnitHandle& module) {
        const auto last = rig.state.lastAddedSeqAddrResultId();
        module.press();
        rig.require([&] { return rig.state.lastAddedSeqAddrResultId() != last; }, "the module");
        return *rig.state.lastAddedSeqAddrResultId();
    };
    const auto rowOf = [&](SeqAddrResultId id) { return *rig.state.getSeqAddrResult(id); };

    // The repeats of a refused confirmation.
    rig.controller.startSeqAddr({0, 1});
    const auto repeated = press(waiting[0]);
    rig.require([&] { return telegramsTo(rig, 1, isConfirmation) >= 3; }, "both repeats of the confirmation");
    stopAddressing(rig);
    EXPECT_EQ(rowOf(repeated).unconfirmed, VumoCommunicationError::invalidValue);
    rig.building.change_faults([](sim::BusFaults& faults) { faults.short_circuit = sim::ShortCircuit::None; });

    // A question at the earlier address, after a module that shorts the bus as it takes its confirmation.
    rig.controller.startSeqAddr({0, 2});
    const auto refused = press(waiting[1]);
    rig.building.clear_traffic();
    const auto shorting = press(waiting[2]);
    rig.require([&] { return telegramsTo(rig, 2, isEnquiry) > 0; }, "a question at 00:02 on the shorted bus");
    stopAddressing(rig);
    EXPECT_TRUE(rowOf(refused).device.has_value()) << "a row that could not be checked keeps its module";
    EXPECT_EQ(rowOf(refused).unconfirmed, VumoCommunicationError::invalidValue);
    EXPECT_EQ(rowOf(shorting).unconfirmed, VumoCommunicationError::busShorted);
    EXPECT_EQ(waiting[1].read(MemType::Eeprom, 8), 0);
}

TEST(SequentialAddressing, PassesOverAModuleThatWasSilentWhenItsAddressWasAsked) {
    FieldRig rig(R"({"modules": [{"address": "00:01", "type": "LG2"}, {"type": "QX2"}]})");
    const auto modules = rig.building.modules();
    modules[0].set_faults({.silent = true});
    rig.connectOverNet();
    rig.controller.startSeqAddr({0, 1});
    rig.require(
        [&] {
            return std::ranges::any_of(rig.building.telegrams(), [](const auto& telegram) {
                return bus::as_chars(telegram.request).contains("Q\x40\x01");
            });
        },
        "an offer of the address where the module is silent");

    // It answers again, although no button was pressed: it has not been addressed.
    modules[0].set_faults({});
    rig.require([&] { return rig.state.seqAddrAddress() == Address{0, 2}; }, "the next address");
    EXPECT_THAT(rig.state.seqAddrSkipped(), ElementsAre(Address{0, 1}));
    EXPECT_EQ(rig.state.lastAddedSeqAddrResultId(), std::nullopt);

    // One that takes the offer while another answers with it is announced, as not answering alone.
    modules[1].set_faults({.double_address = true});
    modules[1].press();
    rig.require([&] { return rig.state.lastAddedSeqAddrResultId().has_value(); }, "the module that took 00:02");
    const auto& announced = *rig.state.getSeqAddrResult(*rig.state.lastAddedSeqAddrResultId());
    EXPECT_EQ(announced.address(), (Address{0, 2}));
    EXPECT_EQ(announced.device, BusResult<DeviceRecord>(std::unexpect, VumoCommunicationError::doubleAddressing));
}

TEST(SequentialAddressing, AModuleThatWasSilentWhenItsAddressWasGivenOutIsFoundThereOnceItAnswers) {
    // The answer to the offer is read, or it is garbled and the module is found at the next check.
    for (const bool garbled : {false, true}) {
        SCOPED_TRACE(garbled ? "a garbled answer to the offer" : "a clean answer to the offer");
        FieldRig rig(R"({"modules": [{"address": "00:01", "type": "QX2"}, {"type": "QX2"}]})");
        const auto there = rig.building.modules()[0];
        const auto pressed = rig.building.modules()[1];
        there.set_faults({.silent = true});
        rig.connectOverNet();
        rig.controller.startSeqAddr({0, 1});
        rig.require(
            [&] {
                return std::ranges::any_of(rig.building.telegrams(), [](const auto& telegram) {
                    return bus::as_chars(telegram.request).contains("Q\x40\x01");
                });
            },
            "an offer of the address where the module is silent");
        pressed.set_faults({.corrupt_replies = garbled ? 1 : 0});
        pressed.press();
        rig.require([&] { return rig.state.lastAddedSeqAddrResultId().has_value(); }, "the module that took 00:01");
        const auto row = *rig.state.lastAddedSeqAddrResultId();
        EXPECT_TRUE(rig.state.getSeqAddrResult(row)->device.has_value()) << "it answers alone as yet";

        there.set_faults({});
        rig.require(
            [&] {
                const auto* result = rig.state.getSeqAddrResult(row);
                return result && failedWith(result->device, VumoCommunicationError::doubleAddressing);
            },
            "the two modules at 00:01");
        stopAddressing(rig);
        EXPECT_EQ(textOf(there.address()), "00:01");
        EXPECT_EQ(textOf(pressed.address()), "00:01");
    }
}

TEST(AddressChange, TakesAFreeWayAndParksWhenThereIsNone) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {"00:05", "61:05"}},
        {R"(, {"address": "61:05", "type": "QX2"})", {"00:05", "00:07"}},
        {R"(, {"address": "61:05", "type": "QX2"}, {"address": "00:07", "type": "QX2"})", {"00:05", "60:05", "60:07"}},
    };
    for (const auto& [others, stops] : cases) {
        FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX2"})" + std::string(others) + "]}");
        rig.connectOverNet();
        rig.search({0, 5}, {0, 5});
        EXPECT_EQ(move(rig, {0, 5}, {61, 7}), (AddressChangeOutcome{{61, 7}}));

        std::vector<std::string> writtenAt;
        for (const auto& write : rig.building.writes()) {
            writtenAt.push_back(textOf(write.unit));
        }
        EXPECT_EQ(writtenAt, stops);
        EXPECT_EQ(textOf(rig.building.modules()[0].address()), "61:07");
        EXPECT_THAT(rig.addresses(), ElementsAre("61:07"));
    }
}

TEST(AddressChange, TheRowFollowsTheModuleToWhereItAnswersAfterAFailureOrARestart) {
    using enum VumoCommunicationError;
    struct Case {
        const char* type;
        sim::UnitFaults faults;
        Address target;
        AddressChangeOutcome outcome;
    };
    const Case cases[]{
        // Restarted, and asked where it went.
        {"N45", {}, {0, 9}, {{0, 9}}},
        // The station was refused after the group had been taken.
        {"QX2",
         {.protected_words = {{MemType::Eeprom, 1}}},
         {61, 7},
         {{61, 5}, true, invalidValue, MeantWords{{1, 0x0700}}}},
        // The station was taken, but read back wrong. The word sent is kept for the next change to write.
        {"QX2",
         {.wrong_read_back = {{MemType::Eeprom, 1}}},
         {0, 9},
         {{0, 9}, true, invalidValue, MeantWords{{1, 0x0900}}}},
        // The group was stored wrong: the module answers where the group in its echo puts it.
        {"QX2",
         {.wrong_read_back = {{MemType::Eeprom, 0}}},
         {61, 5},
         {{60, 5}, true, invalidValue, MeantWords{{0, 0x273D}}}},
        // Moved, then silent from the restart on: it is looked for where it went and where it was.
        {"LG1", {.silent_from_write = 2}, {0, 9}, {{0, 9}, false, silent}},
    };
    for (const auto& [type, faults, target, outcome] : cases) {
        SCOPED_TRACE(type);
        FieldRig rig(fmt::format(R"({{"modules": [{{"address": "00:05", "type": "{}"}}]}})", type));
        rig.connectOverNet();
        rig.search({0, 5}, {0, 5});
        rig.building.modules()[0].set_faults(faults);

        EXPECT_EQ(move(rig, {0, 5}, target), outcome);
        EXPECT_EQ(textOf(rig.building.modules()[0].address()), toAddressStr(outcome.address, true));
        EXPECT_THAT(rig.addresses(), ElementsAre(toAddressStr(outcome.address, true)));
    }
}

TEST(AddressChange, AModuleThatCouldNotBeAskedAfterItsWriteIsNotSaidToBeSilent) {
    // The module takes its station and shorts the bus as it does: it is at the target, but cannot be asked there.
    for (const auto& [target, confirmed] :
         {std::pair{Address{0, 9}, Address{0, 5}}, {Address{61, 7}, Address{61, 5}}}) {
        SCOPED_TRACE(toAddressStr(target, true));
        FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX2"}]})");
        rig.connectOverNet();
        rig.search({0, 5}, {0, 5});
        rig.building.modules()[0].set_faults({.shorting_words = {{MemType::Eeprom, 1}}});

        EXPECT_EQ(move(rig, {0, 5}, target),
                  (AddressChangeOutcome{confirmed, false, VumoCommunicationError::busShorted}));
        EXPECT_EQ(textOf(rig.building.modules()[0].address()), toAddressStr(target, true));
        EXPECT_THAT(rig.addresses(), ElementsAre(toAddressStr(confirmed, true)));
    }
}

TEST(AddressChange, OverASerialAdapterALineThatFallsSilentIsNotTakenForTheModulesSilence) {
    FieldRig rig({.scenario = sim::parse_scenario(R"({"modules": [{"address": "00:05", "type": "QX2"},
                                                                    {"address": "00:06", "type": "QX2"}]})"),
                  .server = {.serial_reply_timeout = 500ms}});
    rig.connectOverSerial();
    rig.search({0, 5}, {0, 6});

    rig.building.set_faults({.short_circuit = sim::ShortCircuit::ToGround});
    const auto shorted = move(rig, {0, 5}, {0, 9});
    EXPECT_EQ(shorted.error, VumoCommunicationError::silent);
    EXPECT_TRUE(shorted.lineSilent);
    EXPECT_EQ(textOf(rig.building.modules()[0].address()), "00:05");

    // A module that is silent itself, while its neighbour answers, is told as before.
    rig.building.set_faults({});
    rig.building.modules()[0].set_faults({.silent = true});
    const auto silent = move(rig, {0, 5}, {0, 9});
    EXPECT_EQ(silent.error, VumoCommunicationError::silent);
    EXPECT_FALSE(silent.lineSilent);
}

TEST(AddressChange, AModuleThatRestartsIsRestartedWhereItsEchoPutsIt) {
    FieldRig rig(R"({"modules": [{"address": "00:05", "type": "N45"}]})");
    rig.connectOverNet();
    rig.search({0, 5}, {0, 5});
    rig.building.modules()[0].set_faults({.wrong_read_back = {{MemType::Eeprom, 1}}});

    EXPECT_EQ(move(rig, {0, 5}, {0, 9}),
              (AddressChangeOutcome{{0, 9}, true, VumoCommunicationError::invalidValue, MeantWords{{1, 0x0900}}}));
    EXPECT_THAT(rig.building.writes(), testing::Contains(sim::WriteRecord{{0, 9}, MemType::Eeprom, 0, 0xFFFF}));
    EXPECT_THAT(rig.addresses(), ElementsAre("00:09"));
}

TEST(AddressChange, AModuleThatMeetsAnotherAtItsTargetIsNoSuccessAndTheRowIsMarked) {
    // The other module came on the bus after the target was found free, as the user's dialog asks before the move.
    // A damper module is not restarted, an I/O module is: both are asked at the target after the move.
    for (const auto* type : {"QX2", "N45"}) {
        SCOPED_TRACE(type);
        FieldRig rig(fmt::format(R"({{"modules": [{{"address": "00:05", "type": "{}"}},
                                                  {{"address": "00:09", "type": "QX2", "plugged": false}}]}})",
                                 type));
        rig.connectOverNet();
        rig.search({0, 5}, {0, 9});
        rig.building.modules()[1].set_plugged(true);

        EXPECT_EQ(move(rig, {0, 5}, {0, 9}),
                  (AddressChangeOutcome{{0, 9}, true, VumoCommunicationError::doubleAddressing}));
        EXPECT_EQ(textOf(rig.building.modules()[0].address()), "00:09");
        rig.require(
            [&] {
                return std::holds_alternative<DoubleAddressedSearchResult>(*rig.state.getSearchResult(rig.row({0, 9})));
            },
            "the row marked");
    }
}

TEST(AddressChange, AGarbledAnswerToTheEnquiryAfterAConfirmedMoveIsNoFailureWhereTheModuleThenAnswersAlone) {
    FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX2"}]})");
    rig.connectOverNet();
    rig.search({0, 5}, {0, 9});
    // So that only the move asks it: its type, the station word that it holds and the echo of the new one come whole,
    // and the enquiry at the target not.
    rig.controller.setStatusBitMode(StatusBitMode::disabled);
    rig.settle();
    rig.building.modules()[0].set_faults({.corrupt_replies = 1, .whole_replies_first = 4});

    EXPECT_EQ(move(rig, {0, 5}, {0, 9}), (AddressChangeOutcome{{0, 9}}));
    EXPECT_EQ(textOf(rig.building.modules()[0].address()), "00:09");
    EXPECT_EQ(rig.building.modules()[0].faults().corrupt_replies, 0);
}

TEST(AddressChange, AFailedReadBeforeTheWriteLeavesTheModuleWhereItIsThoughAnotherAnswersAtTheTarget) {
    FieldRig rig(R"({"modules": [{"address": "00:05", "type": "N45"},
                                 {"address": "00:09", "type": "QX2", "plugged": false}]})");
    rig.connectOverNet();
    rig.search({0, 5}, {0, 9});
    rig.building.modules()[1].set_plugged(true);
    // Its type is asked first, then the station word that it holds.
    rig.building.modules()[0].set_faults({.corrupt_replies = 2});

    const auto outcome = move(rig, {0, 5}, {0, 9});
    EXPECT_EQ(outcome.address, (Address{0, 5}));
    EXPECT_TRUE(outcome.isAnswering);
    EXPECT_NE(outcome.error, std::nullopt);
    EXPECT_THAT(rig.building.writes(), testing::Not(testing::Contains(testing::Field(&sim::WriteRecord::param, 1))));
    EXPECT_THAT(rig.addresses(), ElementsAre("00:05"));
}

TEST(AddressChange, AModuleOfAnotherTypeInTheRowsPlaceIsNotMovedByTheRowsTypeAndTheRowIsReadAgain) {
    FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX2"}, {"address": "00:09", "type": "N45"}]})");
    rig.connectOverNet();
    rig.search({0, 5}, {0, 9});
    // The two swap places after the search.
    const auto damper = rig.building.modules()[0];
    const auto io = rig.building.modules()[1];
    damper.write(MemType::Eeprom, 1, 0x3000);
    io.write(MemType::Eeprom, 1, 0x0500);
    damper.write(MemType::Eeprom, 1, 0x0900);
    rig.building.clear_traffic();

    const auto outcome = move(rig, {0, 5}, {0, 20});
    EXPECT_EQ(outcome.otherType, VumoDeviceType(KnownDeviceType::n45));
    EXPECT_EQ(outcome.address, (Address{0, 5}));
    EXPECT_THAT(rig.building.writes(), IsEmpty());
    EXPECT_EQ(textOf(io.address()), "00:05");
    rig.require(
        [&] {
            const auto* found = rig.state.getFoundSearchResult(rig.row({0, 5}));
            return found && found->device.deviceType == KnownDeviceType::n45;
        },
        "the row read again");
}

TEST(RowCommands, NoneActsByTheRowsTypeOnAModuleOfAnotherTypeInTheRowsPlaceAndTheRowIsReadAgain) {
    // Each is carried out on the row at 00:05, and has ended once `hasEnded` holds.
    struct Case {
        RowCommand command;
        std::function<void(FieldRig&, SearchResultId)> run;
        std::function<bool(FieldRig&)> hasEnded;
    };
    const auto ran = [](FieldRig& rig) { return !rig.state.isRunningCommand(); };
    const Case cases[]{
        {RowCommand::damperFunction,
         [](FieldRig& rig, SearchResultId row) {
             const auto taken = rig.answerOf<BusResult<bool>>([&](auto context, auto done) {
                 rig.controller.setDamperFunction(row, DamperFunction::Evacuation, context, done);
             });
             EXPECT_FALSE(taken.has_value());
         },
         ran},
        {RowCommand::functionTest, [](FieldRig& rig, SearchResultId row) { rig.controller.runFunctionTest(row); },
         [](FieldRig& rig) {
             const auto* found = rig.state.getFoundSearchResult(rig.row({0, 5}));
             return found && !found->functionTestStatus && rig.state.functionTestingModules().empty();
         }},
        {RowCommand::detectorReset, [](FieldRig& rig, SearchResultId row) { rig.controller.resetSmokeDetector(row); },
         ran},
        {RowCommand::identify, [](FieldRig& rig, SearchResultId row) { rig.controller.identify(row); },
         [](FieldRig& rig) { return !rig.state.identifyingModule(); }},
        // The QX3's own blink, which its button started.
        {RowCommand::stopIdentifying,
         [](FieldRig& rig, SearchResultId row) { rig.controller.stopReversedIdentifying(row); }, ran},
    };
    for (const auto& [command, run, hasEnded] : cases) {
        SCOPED_TRACE(static_cast<int>(command));
        FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX3", "variant": 3},
                                     {"address": "00:09", "type": "N45"}]})");
        rig.building.modules()[0].trip_detector();
        rig.connectOverNet();
        rig.search({0, 5}, {0, 9});
        const auto row = rig.row({0, 5});
        // The two swap places after the search.
        const auto damper = rig.building.modules()[0];
        const auto io = rig.building.modules()[1];
        const auto ioOptions = io.read(MemType::Eeprom, 35);
        damper.write(MemType::Eeprom, 1, 0x3000);
        io.write(MemType::Eeprom, 1, 0x0500);
        damper.write(MemType::Eeprom, 1, 0x0900);
        rig.building.clear_traffic();

        run(rig, row);
        rig.require([&] { return hasEnded(rig); }, "the command's end");
        EXPECT_THAT(rig.building.writes(), IsEmpty());
        EXPECT_EQ(io.read(MemType::Eeprom, 35), ioOptions);
        const OtherTypeAnswering expected{.command = command,
                                          .row = row,
                                          .address = {0, 5},
                                          .found = KnownDeviceType::n45,
                                          .shown = KnownDeviceType::qx3};
        EXPECT_EQ(rig.state.otherTypeAnswering(), expected);
        rig.require(
            [&] {
                const auto* found = rig.state.getFoundSearchResult(row);
                return found && found->device.deviceType == KnownDeviceType::n45;
            },
            "the row read again");
    }
}

TEST(RowCommands, AFailedTypeEnquiryKeepsWhatEachCommandDoes) {
    // The enquiry's reply cannot be read: the command goes on by the row's type, as before.
    FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX3", "variant": 3}]})");
    rig.connectOverNet();
    rig.search({0, 5}, {0, 5});
    rig.settle();
    rig.building.clear_traffic();
    rig.building.modules()[0].set_faults({.corrupt_replies = 1});
    const auto taken = rig.answerOf<BusResult<bool>>([&](auto context, auto done) {
        rig.controller.setDamperFunction(rig.row({0, 5}), DamperFunction::Evacuation, context, done);
    });
    EXPECT_TRUE(readsTrue(taken));
    EXPECT_EQ(rig.building.modules()[0].read(MemType::Eeprom, 35) & 0x3F,
              bus::option_number(DamperFunction::Evacuation));
    EXPECT_FALSE(rig.state.otherTypeAnswering());
}

TEST(AddressChange, AWordStoredWrongIsWrittenAgainAsItWasMeant) {
    using enum VumoCommunicationError;
    // Moved from 00:05 to `target`, the module stores `param` wrong and answers at `answersAt`; then it is given
    // `again`.
    const struct {
        sim::Param param;
        Address target;
        Address answersAt;
        Address again;
    } cases[] = {
        // Its station taken, it holds another word: the station is written again where it answers.
        {1, {0, 9}, {0, 9}, {0, 9}},
        // It took another group: it goes on to the group meant ...
        {0, {61, 5}, {60, 5}, {61, 5}},
        // ... or keeps the group that it took, in the word meant.
        {0, {61, 5}, {60, 5}, {60, 5}},
    };
    for (const auto& [param, target, answersAt, again] : cases) {
        SCOPED_TRACE(toAddressStr(again, true));
        FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX2"}]})");
        rig.connectOverNet();
        rig.search({0, 5}, {0, 5});
        auto module = rig.building.modules()[0];
        module.set_faults({.wrong_read_back = {{MemType::Eeprom, param}}});
        const auto first = move(rig, {0, 5}, target);
        ASSERT_EQ(first.address, answersAt);
        ASSERT_EQ(first.meantWords.size(), 1);
        const auto meant = first.meantWords[0].value;
        const auto expected = static_cast<bus::Word>(param == 0 ? (meant & 0xFF00) | again.group
                                                                : (meant & 0x00FF) | (again.station << 8));

        // As long as the module stores it wrong, writing it again is no success, and the word sent is the one meant.
        rig.building.clear_traffic();
        const auto stillWrong = move(rig, answersAt, again);
        EXPECT_EQ(stillWrong.error, invalidValue);
        EXPECT_EQ(stillWrong.meantWords, (MeantWords{{param, expected}}));
        EXPECT_THAT(rig.building.writes(), ElementsAre(testing::Field(&sim::WriteRecord::value, expected)));

        module.set_faults({});
        rig.building.clear_traffic();
        EXPECT_EQ(move(rig, stillWrong.address, again), (AddressChangeOutcome{again}));
        EXPECT_EQ(module.read(MemType::Eeprom, param), expected) << "the module holds the word meant";
        EXPECT_THAT(rig.building.writes(), ElementsAre(testing::Field(&sim::WriteRecord::value, expected)));
        EXPECT_THAT(rig.addresses(), ElementsAre(toAddressStr(again, true)));
    }
}

TEST(AddressChange, EveryLaterChangeStartsFromTheWordMeantUntilTheModuleKeepsItAlsoAfterANewSearch) {
    FieldRig rig(R"({"modules": [{"address": "00:04", "type": "QX2"}]})");
    rig.connectOverNet();
    rig.search({0, 4}, {0, 4});
    auto module = rig.building.modules()[0];
    const auto ownBits = static_cast<bus::Word>(module.read(MemType::Eeprom, 1) & 0x00FF);
    module.set_faults({.wrong_read_back = {{MemType::Eeprom, 1}}});
    const auto first = move(rig, {0, 4}, {0, 31});
    ASSERT_EQ(first, (AddressChangeOutcome{{0, 31},
                                           true,
                                           VumoCommunicationError::invalidValue,
                                           MeantWords{{1, static_cast<bus::Word>(ownBits | (31 << 8))}}}));
    ASSERT_NE(module.read(MemType::Eeprom, 1), first.meantWords[0].value);
    EXPECT_EQ(rig.state.meantWordsAt({0, 31}), first.meantWords) << "the state keeps it, whoever asks next";

    // A new search finds the module with the bits that it holds; mended, it is moved on: the word sent is built on the
    // word meant, not on those bits.
    module.set_faults({});
    rig.search({0, 31}, {0, 31});
    ASSERT_EQ(rig.state.meantWordsAt({0, 31}), first.meantWords);
    rig.building.clear_traffic();
    EXPECT_EQ(move(rig, {0, 31}, {0, 32}), (AddressChangeOutcome{{0, 32}}));
    const auto meant = static_cast<bus::Word>(ownBits | (32 << 8));
    EXPECT_THAT(rig.building.writes(), ElementsAre(testing::Field(&sim::WriteRecord::value, meant)));
    EXPECT_EQ(module.read(MemType::Eeprom, 1), meant);
    EXPECT_THAT(rig.state.meantWordsAt({0, 32}), IsEmpty()) << "its echo matched";
    EXPECT_THAT(rig.state.meantWordsAt({0, 31}), IsEmpty());

    // From then on its own word is read again.
    rig.building.clear_traffic();
    EXPECT_EQ(move(rig, {0, 32}, {0, 33}), (AddressChangeOutcome{{0, 33}}));
    EXPECT_EQ(module.read(MemType::Eeprom, 1), static_cast<bus::Word>(ownBits | (33 << 8)));
}

TEST(AddressChange, AGroupAndAStationStoredWrongAreEachKeptUntilTheModuleHoldsThem) {
    FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX2"}]})");
    rig.connectOverNet();
    rig.search({0, 5}, {0, 5});
    auto module = rig.building.modules()[0];
    const auto groupBits = static_cast<bus::Word>(module.read(MemType::Eeprom, 0) & 0xFF00);
    const auto stationBits = static_cast<bus::Word>(module.read(MemType::Eeprom, 1) & 0x00FF);
    module.set_faults({.wrong_read_back = {{MemType::Eeprom, 0}}});
    ASSERT_EQ(move(rig, {0, 5}, {61, 5}).address, (Address{60, 5}));
    module.set_faults({.wrong_read_back = {{MemType::Eeprom, 1}}});
    const auto both = move(rig, {60, 5}, {60, 7});
    ASSERT_EQ(both.address, (Address{60, 7}));
    EXPECT_EQ(both.meantWords, (MeantWords{{0, static_cast<bus::Word>(groupBits | 61)},
                                           {1, static_cast<bus::Word>(stationBits | (7 << 8))}}));
    EXPECT_EQ(rig.state.meantWordsAt({60, 7}), both.meantWords);

    // Mended, it is moved on: the group from its word meant, and the station's word meant is written where it went.
    module.set_faults({});
    rig.building.clear_traffic();
    EXPECT_EQ(move(rig, {60, 7}, {61, 7}), (AddressChangeOutcome{{61, 7}}));
    const auto group = static_cast<bus::Word>(groupBits | 61);
    const auto station = static_cast<bus::Word>(stationBits | (7 << 8));
    EXPECT_THAT(rig.building.writes(), ElementsAre(testing::Field(&sim::WriteRecord::value, group),
                                                   testing::Field(&sim::WriteRecord::value, station)));
    EXPECT_EQ(module.read(MemType::Eeprom, 0), group);
    EXPECT_EQ(module.read(MemType::Eeprom, 1), station);
    EXPECT_THAT(rig.state.meantWordsAt({61, 7}), IsEmpty());
}

TEST(AddressChange, AWordWrittenAgainWhereAnotherModuleAnswersTooIsNoSuccess) {
    FieldRig rig(R"({"modules": [{"address": "00:05", "type": "QX2"}]})");
    rig.connectOverNet();
    rig.search({0, 5}, {0, 5});
    auto module = rig.building.modules()[0];
    module.set_faults({.wrong_read_back = {{MemType::Eeprom, 1}}});
    const auto first = move(rig, {0, 5}, {0, 9});
    ASSERT_FALSE(first.meantWords.empty());

    module.set_faults({.double_address = true});
    const auto again = move(rig, {0, 9}, {0, 9});
    EXPECT_EQ(again.error, VumoCommunicationError::doubleAddressing);
    EXPECT_EQ(again.address, (Address{0, 9}));
}

TEST(AddressChange, AWayThatCannotBeProbedIsNotTaken) {
    FieldRig rig(R"({"modules": [{"address": "00:06", "type": "N45"}, {"address": "61:06", "type": "QX2"}]})");
    rig.connectOverNet();
    rig.search({0, 6}, {0, 6});
    rig.building.module("61:06").set_faults({.corrupt_replies = 1});

    EXPECT_NE(move(rig, {0, 6}, {61, 7}).error, std::nullopt);
    EXPECT_THAT(rig.building.writes(), ElementsAre(sim::WriteRecord{{0, 6}, MemType::Eeprom, 0, 0xFFFF}));
    EXPECT_THAT(rig.addresses(), ElementsAre("00:06"));
}

TEST(Watchdog, ReachesEveryDamperModuleAndTheCentralUnit) {
    FieldRig rig;
    rig.connectOverNet();
    rig.search({0, 1}, {0, 1});
    rig.controller.setAllWatchdogs(45);
    rig.settle();

    EXPECT_EQ(rig.state.setWatchdogError(), std::nullopt);
    EXPECT_EQ(rig.state.watchdogsSet(), 13);
    EXPECT_EQ(rig.module({0, 1}).paramFields.at(ParameterField::watchdog), "45");
    EXPECT_EQ(rig.building.central().read(MemType::Eeprom, 66) & 0xFF, 45);
    for (const auto& unit : rig.building.modules()) {
        const bool isDamper = getModuleKind(VumoDeviceType::fromArticleID(unit.type())) == ModuleKind::Damper;
        EXPECT_EQ(unit.read(MemType::Eeprom, 3) >> 8 == 45, isDamper) << textOf(unit.address());
    }
}

TEST(Watchdog, ATimeThatWasNotTakenIsAFailure) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    rig.search({0, 1}, {0, 2});
    const auto failureWith = [&](sim::UnitHandle unit, sim::UnitFaults faults) {
        unit.set_faults(std::move(faults));
        rig.building.clear_traffic();
        rig.controller.setAllWatchdogs(45);
        rig.settle();
        unit.set_faults({});
        return rig.state.setWatchdogError();
    };
    EXPECT_EQ(failureWith(rig.building.module("61:01"), {.double_address = true}),
              (WatchdogFailure{Address{61, 1}, VumoCommunicationError::doubleAddressing}));
    EXPECT_THAT(rig.building.writes(), IsEmpty());

    // Whatever the module did with the time, its row shows what it holds.
    const struct {
        sim::UnitFaults faults;
        WatchdogFailure failure;
        BusResult<std::string> shown;
    } refusals[] = {
        {{.protected_words = {{MemType::Eeprom, 3}}}, {Address{0, 2}, std::nullopt}, "20"},
        {{.wrong_read_back = {{MemType::Eeprom, 3}}}, {Address{0, 2}, std::nullopt}, "45"},
        {{.silent_from_write = 1},
         {Address{0, 2}, VumoCommunicationError::silent},
         std::unexpected(VumoCommunicationError::silent)},
    };
    for (const auto& [faults, failure, shown] : refusals) {
        rig.building.module("00:02").write(MemType::Eeprom, 3, 20 << 8);
        EXPECT_EQ(failureWith(rig.building.module("00:02"), faults), failure);
        EXPECT_EQ(rig.module({0, 2}).paramFields.at(ParameterField::watchdog), shown);
    }

    EXPECT_EQ(failureWith(rig.building.central(), {.protected_words = {{MemType::Eeprom, 66}}}), WatchdogFailure{});
}

TEST(Watchdog, EveryDamperModuleThatTheSearchFoundMustTakeIt) {
    FieldRig rig(R"({"modules": [{"address": "00:01", "type": "QX2"}, {"address": "05:01", "type": "QX2"}]})");
    rig.connectOverNet();
    rig.states->settings.setAllGroupsEnabled(true);
    rig.search({0, 1}, {5, 1});

    // Outside the standard groups, where no other module is looked for.
    rig.controller.setAllWatchdogs(45);
    rig.settle();
    EXPECT_EQ(rig.state.setWatchdogError(), std::nullopt);
    EXPECT_EQ(rig.state.watchdogsSet(), 2);
    EXPECT_EQ(rig.building.module("05:01").read(MemType::Eeprom, 3) >> 8, 45);

    // Fallen silent since: the run names it and writes nothing, rather than counting the others as all.
    rig.building.module("00:01").set_faults({.silent = true});
    rig.building.clear_traffic();
    rig.controller.setAllWatchdogs(30);
    rig.settle();
    EXPECT_EQ(rig.state.setWatchdogError(), (WatchdogFailure{Address{0, 1}, VumoCommunicationError::silent}));
    EXPECT_THAT(rig.building.writes(), IsEmpty());
}

TEST(Detectors, OnlyThoseWithSmokeAreReset) {
    FieldRig rig(threeDampers);
    rig.building.module("61:01").trip_detector();
    rig.connectOverNet();
    rig.controller.resetAllDetectors();
    rig.settle();
    EXPECT_THAT(rig.building.writes(), ElementsAre(sim::WriteRecord{{61, 1}, MemType::Ram, 44, 1 << 2}));
    EXPECT_FALSE(rig.building.module("61:01").flag(StatusFlag::SmokeDetected));

    // One detector from its row: the command runs until the worker has carried it out.
    rig.building.module("61:01").trip_detector();
    rig.search({61, 1}, {61, 1});
    rig.controller.resetSmokeDetector(rig.row({61, 1}));
    EXPECT_TRUE(rig.state.isRunningCommand());
    EXPECT_TRUE(test::eventually_in_qt([&] { return !rig.state.isRunningCommand(); }));
    EXPECT_FALSE(rig.building.module("61:01").flag(StatusFlag::SmokeDetected));
}

TEST(Detectors, EachModuleThatStoresItsCommandsWrongIsNamed) {
    FieldRig rig(threeDampers);
    for (const auto* address : {"00:01", "61:01"}) {
        rig.building.module(address).trip_detector();
        rig.building.module(address).set_faults({.wrong_read_back = {{MemType::Ram, 44}}});
    }
    rig.connectOverNet();
    rig.controller.resetAllDetectors();
    rig.settle();

    // The wrong store sets bit 0, force open, which both now hold.
    const std::vector<CommandsNotKept> expected{{.module = {0, 1}, .held = 1}, {.module = {61, 1}, .held = 1}};
    ASSERT_TRUE(rig.state.commandsNotKept());
    EXPECT_EQ(*rig.state.commandsNotKept(), expected);
    for (const auto* address : {"00:01", "61:01"}) {
        EXPECT_EQ(rig.building.module(address).read(MemType::Ram, 44) & 1, 1) << address;
    }
}

TEST(FunctionTests, EndAsPassedFailedAndOnFire) {
    FieldRig rig({.scenario = sim::parse_scenario(threeDampers), .simulator = {.clock = sim::stopped_clock()}});
    rig.building.module("00:02").set_stuck(1);
    rig.building.module("61:01").trip_detector();
    rig.connectOverNet();
    rig.search();
    for (const Address address : {Address{0, 1}, Address{0, 2}, Address{61, 1}}) {
        rig.controller.runFunctionTest(rig.row(address));
    }
    ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.functionTestError() == FunctionTestError::onFire; }));
    EXPECT_EQ(rig.module({61, 1}).functionTestStatus, FunctionTestStatus::wasUnsuccessful);
    EXPECT_TRUE(rig.building.module("00:01").flag(StatusFlag::FunctionTest));

    rig.building.skip(5min);
    rig.clock.advance(10s);
    ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.functionTestingModules().empty(); }));
    EXPECT_EQ(rig.module({0, 1}).functionTestStatus, FunctionTestStatus::wasSuccessful);
    EXPECT_EQ(rig.module({0, 2}).functionTestStatus, FunctionTestStatus::wasUnsuccessful);
}

TEST(FunctionTests, OneThatFireEndedBeforeItsStrokesHasNotPassed) {
    // Smoke during the test: the module leaves it at once, with no damper fault, and closes its dampers. The user may
    // reset the detector before the test's end is read, which takes the fire state away again.
    for (const bool isResetBeforeTheEnd : {false, true}) {
        SCOPED_TRACE(isResetBeforeTheEnd ? "reset before the end" : "on fire at the end");
        FieldRig rig({.scenario = sim::parse_scenario(threeDampers), .simulator = {.clock = sim::stopped_clock()}});
        rig.connectOverNet();
        rig.search();
        for (const Address address : {Address{0, 1}, Address{0, 2}}) {
            rig.controller.runFunctionTest(rig.row(address));
        }
        const auto smoky = rig.building.module("00:02");
        ASSERT_TRUE(test::eventually_in_qt([&] { return smoky.flag(StatusFlag::FunctionTest); }));
        rig.clock.advance(2s);

        smoky.trip_detector();
        ASSERT_FALSE(smoky.flag(StatusFlag::FunctionTest));
        if (isResetBeforeTheEnd) {
            ASSERT_TRUE(test::eventually_in_qt(
                [&] { return readsTrue(rig.module({0, 2}).statusBits, PrimaryStatusBit::fireState); }));
            rig.controller.resetSmokeDetector(rig.row({0, 2}));
            ASSERT_TRUE(test::eventually_in_qt([&] { return !smoky.flag(StatusFlag::Fire); }));
        }
        rig.building.skip(5min);
        rig.clock.advance(10s);
        ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.functionTestingModules().empty(); }));
        EXPECT_EQ(rig.module({0, 1}).functionTestStatus, FunctionTestStatus::wasSuccessful);
        EXPECT_EQ(rig.module({0, 2}).functionTestStatus, FunctionTestStatus::wasUnsuccessful);
        EXPECT_EQ(rig.state.functionTestError(), FunctionTestError::onFire);
    }
}

TEST(FunctionTests, OneThatHadToWaitHasNotPassedJustBecauseItHasNotBegun) {
    FieldRig rig({.scenario = sim::parse_scenario(threeDampers),
                  .simulator = {.clock = sim::stopped_clock()},
                  .functionTestStartGrace = 1h});
    // Its test runs already, but it does not report it yet; it takes the command all the same.
    const auto late = rig.building.module("00:02");
    late.write(MemType::Ram, 44, 1 << 4);
    late.set_flag(StatusFlag::FunctionTest, false);
    rig.connectOverNet();
    rig.search({0, 1}, {0, 2});

    rig.controller.identify(rig.row({0, 1}));
    rig.controller.runFunctionTest(rig.row({0, 2}));
    rig.clock.advance(10s);
    ASSERT_TRUE(rig.state.functionTestStatusRequested());
    rig.controller.stopIdentifying();

    ASSERT_TRUE(test::eventually_in_qt([&] { return !rig.state.functionTestStatusRequested(); }));
    EXPECT_EQ(rig.module({0, 2}).statusBits.at(PrimaryStatusBit::functionTest), false);
    EXPECT_EQ(rig.module({0, 2}).functionTestStatus, FunctionTestStatus::isRunning);
}

TEST(FunctionTests, ACommandThatTheModuleRefusedFailsTheTest) {
    FieldRig rig(threeDampers);
    rig.building.module("00:01").set_faults({.protected_words = {{MemType::Ram, 44}}});
    rig.connectOverNet();
    rig.search({0, 1}, {0, 1});
    rig.controller.runFunctionTest(rig.row({0, 1}));
    ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.functionTestingModules().empty(); }));
    EXPECT_EQ(rig.state.functionTestError(), FunctionTestError::failedToStart);
    EXPECT_EQ(rig.module({0, 1}).functionTestStatus, FunctionTestStatus::wasUnsuccessful);
    EXPECT_FALSE(rig.building.module("00:01").flag(StatusFlag::FunctionTest));
}

TEST(FunctionTests, EachModuleThatHoldsCommandsThatWereNotSentIsNamedUntilItHoldsThemAsSent) {
    FieldRig rig(threeDampers);
    const auto first = rig.building.module("00:01");
    const auto second = rig.building.module("00:02");
    for (const auto& module : {first, second}) {
        module.set_faults({.wrong_read_back = {{MemType::Ram, 44}}});
    }
    rig.connectOverNet();
    rig.search({0, 1}, {0, 2});
    const auto test = [&](Address address, std::size_t named) {
        rig.controller.runFunctionTest(rig.row(address));
        rig.require(
            [&] { return rig.state.commandsNotKept().value_or(std::vector<CommandsNotKept>{}).size() == named; },
            "the modules named");
    };
    test({0, 1}, 1);
    test({0, 2}, 2);
    // The wrong store sets bit 0, force open, which both now hold.
    EXPECT_THAT(*rig.state.commandsNotKept(), ElementsAre(CommandsNotKept{.module = {0, 1}, .held = 1},
                                                          CommandsNotKept{.module = {0, 2}, .held = 1}));

    // A module still forced open is named as long as it is, also after a command that it stored as sent.
    first.set_faults({});
    first.trip_detector();
    rig.controller.resetSmokeDetector(rig.row({0, 1}));
    rig.require([&] { return !first.flag(StatusFlag::SmokeDetected) && !rig.state.isRunningCommand(); }, "the reset");
    EXPECT_EQ(rig.state.commandsNotKept()->size(), 2U);

    first.write(MemType::Ram, 44, 0);
    test({0, 1}, 1);
    EXPECT_THAT(*rig.state.commandsNotKept(), ElementsAre(CommandsNotKept{.module = {0, 2}, .held = 1}));
}

TEST(FunctionTests, TheGlobalOneReachesEveryDamperModule) {
    FieldRig rig({.scenario = sim::parse_scenario(threeDampers), .simulator = {.clock = sim::stopped_clock()}});
    rig.connectOverNet();
    rig.controller.startGlobalFunctionTest();
    rig.settle();
    for (const auto* address : {"00:01", "00:02", "61:01"}) {
        EXPECT_TRUE(rig.building.module(address).flag(StatusFlag::FunctionTest)) << address;
    }
}

TEST(Identify, OneModuleAtATimeAndAlsoFromTheModulesOwnButton) {
    FieldRig rig({.scenario = sim::parse_scenario(threeDampers), .simulator = {.clock = sim::stopped_clock()}});
    rig.connectOverNet();
    rig.search({0, 1}, {0, 2});
    const auto recent = rig.building.module("00:02");

    rig.controller.identify(rig.row({0, 1}));
    EXPECT_TRUE(test::eventually_in_qt([&] { return rig.building.module("00:01").is_blinking(); }));
    rig.controller.identify(rig.row({0, 2}));
    EXPECT_TRUE(test::eventually_in_qt([&] { return recent.is_blinking(); }));
    EXPECT_EQ(rig.state.identifyingModule(), rig.row({0, 2}));
    rig.controller.stopIdentifying();
    EXPECT_TRUE(test::eventually_in_qt([&] { return !rig.state.identifyingModule(); }));
    EXPECT_FALSE(rig.module({0, 2}).isReversedIdentifying());

    rig.building.skip(1min);
    EXPECT_TRUE(test::eventually_in_qt([&] { return !rig.module({0, 2}).justStoppedIdentifying; }));
    recent.press(sim::Press::Tap);
    EXPECT_TRUE(test::eventually_in_qt([&] { return rig.module({0, 2}).isReversedIdentifying(); }));
    rig.controller.stopReversedIdentifying(rig.row({0, 2}));
    EXPECT_TRUE(rig.state.isRunningCommand());
    EXPECT_TRUE(test::eventually_in_qt([&] { return !rig.state.isRunningCommand(); }));
    EXPECT_TRUE(test::eventually_in_qt([&] { return !recent.is_blinking(); }));
}

TEST(DamperFunction, IsWrittenAndTheRowReadAgain) {
    FieldRig rig(threeDampers);
    rig.connectOverNet();
    rig.search({0, 2}, {0, 2});
    const auto function = supportedDamperFunctions(KnownDeviceType::qx3, rig.module({0, 2}).device.variant).back();
    EXPECT_EQ(rig.answerOf<BusResult<bool>>([&](auto context, auto done) {
        rig.controller.setDamperFunction(rig.row({0, 2}), function, context, done);
    }),
              true);
    EXPECT_TRUE(test::eventually_in_qt(
        [&] { return rig.module({0, 2}).device.option == option_number(DamperFunction::SmokeControl); }));

    // Stored wrong: the row shows the function that the module holds, not the one that was asked for.
    const auto module = rig.building.module("00:02");
    module.set_faults({.wrong_read_back = {{MemType::Eeprom, 35}}});
    const auto other = supportedDamperFunctions(KnownDeviceType::qx3, rig.module({0, 2}).device.variant).front();
    EXPECT_EQ(rig.answerOf<BusResult<bool>>([&](auto context, auto done) {
        rig.controller.setDamperFunction(rig.row({0, 2}), other, context, done);
    }),
              false);
    const int held = module.read(MemType::Eeprom, 35) & 0x3F;
    EXPECT_NE(held, option_number(other));
    EXPECT_TRUE(test::eventually_in_qt([&] { return rig.module({0, 2}).device.option == held; }));
}

} // namespace
} // namespace vumo::field
