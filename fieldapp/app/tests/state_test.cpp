// The application state on its own: the order of its rows and what a disconnection keeps.

#include <gmock/gmock.h>

#include "fieldapp/app/os/preferences.hpp"
#include "fieldapp/app/state_management/vumo_state.hpp"
#include "fieldapp/app/tests/support/manual_clock.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class State : public testing::Test {
protected:
    /// Counts every notification from now on.
    void countChanges() {
        QObject::connect(&state, &Observable::changed, [this] { ++changes; });
    }

    SearchResultId addModule(Address address) {
        return state.addSearchResult(FoundSearchResult{.moduleIdentifier = ModuleIdentifier::at(address)});
    }

    std::vector<Address> orderedAddresses() const {
        std::vector<Address> addresses;
        for (const auto id : state.defaultSearchResultsOrder()) {
            addresses.push_back(moduleIdentifierOf(*state.getSearchResult(id)).address());
        }
        return addresses;
    }

    test::TempFolder folder;
    Preferences preferences{folder / "preferences.json"};
    ManualClock clock;
    VumoState state{preferences, clock};
    int changes = 0;
};

TEST_F(State, ANewRowGoesBehindItsEqualsUnlessItEqualsTheFirstOfALongerList) {
    struct Case {
        std::vector<Address> held;
        Address added;
        /// The place of the new row.
        std::size_t place;
    };
    const Case cases[] = {
        {{}, {0, 5}, 0},
        {{{0, 5}, {0, 9}}, {0, 9}, 2},
        {{{0, 5}, {0, 9}}, {0, 5}, 0},
        {{{0, 5}, {0, 5}}, {0, 5}, 2},
        {{{0, 5}, {0, 9}}, {0, 1}, 0},
        {{{0, 5}, {0, 7}, {0, 7}, {61, 1}}, {0, 7}, 3},
        {{{0, 5}, {0, 7}, {61, 1}}, {0, 63}, 2},
        {{{0, 63}, {61, 1}}, {61, 0}, 1},
    };
    for (const auto& [held, added, place] : cases) {
        state.clearSearchResults();
        for (const auto address : held) {
            addModule(address);
        }
        const auto id = addModule(added);
        EXPECT_EQ(state.defaultSearchResultsOrder().at(place), id) << added.group << ':' << added.station;
    }

    state.clearSearchResults();
    const auto moved = addModule({0, 2});
    addModule({0, 3});
    state.updateResultModuleIdentifier(moved, ModuleIdentifier::at({62, 1}));
    EXPECT_THAT(orderedAddresses(), ElementsAre(Address{0, 3}, Address{62, 1}));
}

TEST_F(State, ARowThatChangesItsKindKeepsItsPlaceAndLosesWhatWasRead) {
    const auto first = addModule({0, 1});
    const auto id = addModule({0, 2});
    state.updateResultParamFields(id, {{ParameterField::moduleId, std::string("Fan")}});
    state.updateResultPlcVersion(id, Version{1, 2, 0});
    state.updateIsFunctionTesting(id, FunctionTestStatus::isRunning);

    state.updateResultDoubleAddressing(id, true);
    EXPECT_EQ(state.getFoundSearchResult(id), nullptr);
    EXPECT_THAT(state.functionTestingModules(), IsEmpty());
    countChanges();
    state.updateResultDoubleAddressing(first, false);
    EXPECT_EQ(changes, 0);

    state.updateResultDoubleAddressing(id, false);
    const auto* module = state.getFoundSearchResult(id);
    ASSERT_NE(module, nullptr);
    EXPECT_THAT(module->paramFields, IsEmpty());
    EXPECT_EQ(module->plcVersion, std::nullopt);
    EXPECT_THAT(state.defaultSearchResultsOrder(), ElementsAre(first, id));
}

TEST_F(State, SequentialAddressingReplacesARowAtTheSameAddressAndStampsOnlyRealChanges) {
    const auto device = BusResult<DeviceRecord>(DeviceRecord{});
    const auto at = [&](int group, int station) {
        return SeqAddrInfo{group, station, device, clock.now(), clock.now(), clock.now()};
    };
    const auto high = state.addSeqAddrResult(at(1, 2));
    const auto low = state.addSeqAddrResult(at(0, 63));
    const auto early = state.addSeqAddrResult(at(0, 5));
    const auto again = state.addSeqAddrResult(at(0, 63));
    EXPECT_THAT(state.seqAddrResultsOrder(), ElementsAre(early, again, high));
    EXPECT_EQ(state.getSeqAddrResult(low), nullptr);
    EXPECT_EQ(state.lastAddedSeqAddrResultId(), again);

    const auto added = clock.now();
    clock.advance(1s);
    state.updateSeqAddrResult(early, device);
    EXPECT_EQ(state.getSeqAddrResult(early)->updateTime, clock.now());
    EXPECT_EQ(state.getSeqAddrResult(early)->changeTime, added);
    clock.advance(1s);
    state.updateSeqAddrResult(early, std::unexpected(VumoCommunicationError::silent));
    EXPECT_EQ(state.getSeqAddrResult(early)->changeTime, clock.now());
    EXPECT_EQ(state.getSeqAddrResult(early)->addressedTime, added);
}

TEST_F(State, ADisconnectionKeepsTheUsersChoicesAndTheLastEventsAndNotifiesOnce) {
    using enum PrimaryStatusBit;
    state.setConnectionStatus(VumoConnectionStatus::connected);
    const auto row = addModule({0, 1});
    state.addDff(DffId::next(), row);
    state.addSeqAddrResult({0, 1, DeviceRecord{}, clock.now(), clock.now(), clock.now()});
    state.setSeqAddrAddress({0, 2});
    state.setSeqAddrStatus(ProcessStatus::finished);
    state.setIsUploadingCfg(true);
    state.setStatusBits({fireState});
    state.setFunctionTestError(FunctionTestError::onFire);
    state.setChangeIpAddressError(ChangeIpAddressError::write);
    state.stampChangeIpAddressSuccess();
    state.setSearchingAt(ModuleIdentifier::at({0, 9}));
    state.setParameterField(ParameterField::plc, true);
    state.setStatusBitMode(StatusBitMode::automatic);
    state.setModbusHelperOpen(true);
    state.setSmokeConfiguratorOpen(true);
    const auto stamped = clock.now();
    clock.advance(1s);

    countChanges();
    state.onDisconnect();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state.connectionStatus(), VumoConnectionStatus::notConnected);
    EXPECT_FALSE(state.anyDffOpen() || state.isUploadingCfg());
    EXPECT_EQ(state.searchResultsLength(), 0);
    EXPECT_THAT(state.seqAddrResultsOrder(), IsEmpty());
    EXPECT_EQ(state.seqAddrAddress(), (Address{0, 1}));
    EXPECT_EQ(state.seqAddrStatus(), ProcessStatus::notStarted);
    EXPECT_EQ(state.seqAddrCooldownEnd(), std::nullopt);
    EXPECT_THAT(state.statusBits(), IsEmpty());

    EXPECT_EQ(state.getStatusBitChangeTime(fireState), stamped);
    EXPECT_EQ(state.functionTestError(), FunctionTestError::onFire);
    EXPECT_EQ(state.functionTestErrorTime(), stamped);
    EXPECT_EQ(state.changeIpAddressError(), ChangeIpAddressError::write);
    EXPECT_EQ(state.changeIpAddressSuccessTime(), stamped);
    EXPECT_EQ(state.searchingAt(), ModuleIdentifier::at({0, 9}));
    EXPECT_THAT(state.parameterFields(),
                ElementsAreArray({ParameterField::watchdog, ParameterField::moduleId, ParameterField::plc}));
    EXPECT_EQ(state.statusBitMode(), StatusBitMode::automatic);
    EXPECT_TRUE(state.modbusHelperOpen() && state.smokeConfiguratorOpen());
}

TEST_F(State, TheSameErrorTwiceIsTwoEventsButTheSameValueTwiceIsNone) {
    countChanges();
    state.setStatusBits({});
    state.setParameterField(ParameterField::watchdog, true);
    state.setSearchingStatus(ProcessStatus::notStarted);
    EXPECT_EQ(changes, 0);

    state.setFunctionTestError(FunctionTestError::timeout);
    const auto first = state.functionTestErrorTime();
    clock.advance(1s);
    state.setFunctionTestError(FunctionTestError::timeout);
    EXPECT_EQ(changes, 2);
    EXPECT_NE(state.functionTestErrorTime(), first);
}

} // namespace
} // namespace vumo::field
