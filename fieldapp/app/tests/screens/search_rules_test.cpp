// What the search screen's cells say and its rows offer, without a window.

#include <gmock/gmock.h>

#include "fieldapp/app/controls/module_table/cells/cell_models.hpp"
#include "fieldapp/app/controls/module_table/rows/row_menu_model.hpp"
#include "fieldapp/app/controls/search/result_row_modals/change_address_model.hpp"
#include "fieldapp/app/controls/search/result_row_modals/set_damper_function_model.hpp"
#include "fieldapp/app/controls/search/search_bar/search_bar_model.hpp"
#include "fieldapp/app/controls/search/search_results/search_result_cells.hpp"
#include "fieldapp/app/controls/search/search_results/search_results_model.hpp"
#include "fieldapp/app/tests/support/scripted_app.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using enum KnownDeviceType;
using enum CellContentEmphasis;
using testing::ElementsAre;

const std::string notApplicable = "n\u2009/\u2009a";

std::string textOf(const CellValue& value) {
    return value ? value->text.value_or("(none)").toStdString() : toString(value.error());
}

SearchResult doubleAddressed(Address address) {
    return DoubleAddressedSearchResult{ModuleIdentifier::at(address)};
}

class SearchRules : public testing::Test {
protected:
    SearchRules() {
        app.connect();
        table.attach(app.states);
    }

    void place(ModuleRowModel& row, SearchResultId id) {
        row.setTable(&table);
        row.setRowId(id.value);
    }

    /// The first letter of each entry of the row's menu that is enabled, and a dash for each other.
    std::string offered(SearchResultId id) {
        RowMenuModel menu;
        place(*menu.row(), id);
        std::string letters;
        for (const auto& entry : menu.entries()) {
            const auto fields = entry.toMap();
            letters += fields["enabled"].toBool() ? fields["label"].toString().front().toLatin1() : '-';
        }
        return letters;
    }

    /// Opens the modal on the row, enters that station of group 0, and submits it.
    void submitStation(ChangeAddressModel& modal, SearchResultId id, int station) {
        table.buildCapabilities(id.value).modifyAddress();
        modal.attach(app.states);
        modal.setTable(&table);
        modal.setNewStationAddress(station);
        modal.submit();
    }

    /// As `submitStation`, where no module answers at that station yet, so that the modal asks for the move.
    void submitFreeStation(ChangeAddressModel& modal, SearchResultId id, int station) {
        submitStation(modal, id, station);
        app.receive(ModuleExistsResponse{app.workers.requests.back().id, false});
    }

    ScriptedApp app;
    SearchResultsModel table;
};

TEST(FireCell, TellsWhereTheConfigurationHasAModuleAndWarnsWhenThatDoesNotSuitItsKind) {
    const Address damper{0, 1}, linked{0, 2}, linkedToAll{0, 3}, inLogic{0, 4}, absent{0, 5};
    const Vr2Config config{.fireCellDamperModules = {{10, {damper}}, {3, {damper}}},
                           .comListModules = {{0, {linkedToAll}}, {2, {linked, linkedToAll, damper}}, {3, {damper}}},
                           .userLogicModules = {inLogic, linked}};
    const auto unknown = VumoDeviceType::fromArticleID("ZZ9");
    const std::tuple<VumoDeviceType, Address, std::string, CellContentEmphasis> cases[]{
        {qx2, damper, "2, 3, 10", normal},          {qx2, linked, "Not in config (i)", warning},
        {n45, damper, "2, 3, 10 (i)", warning},     {n45, linked, "2", normal},
        {n45, linkedToAll, "All", normal},          {n45, inLogic, "In config", normal},
        {n45, absent, "Not in config", normal},     {unknown, damper, "2, 3, 10", normal},
        {unknown, absent, "Not in config", normal}, {w02, linked, "2 (i)", warning},
        {w02, inLogic, "In config (i)", warning},   {w02, absent, notApplicable, deemphasized},
    };
    for (const auto& [type, address, text, emphasis] : cases) {
        SCOPED_TRACE(type.articleID() + " at station " + std::to_string(address.station));
        const auto content = fireCellContent(&config, address, type);
        EXPECT_EQ(textOf(content), text);
        EXPECT_EQ(content.emphasis, emphasis);
        EXPECT_EQ(content.tooltip.isEmpty(), emphasis != warning);
    }
}

TEST(FireCell, ClaimsNothingFromAConfigurationThatIsNotWhole) {
    const ValidCellContent unknown{.text = "Unknown", .emphasis = deemphasized};
    const Vr2Config beingRead{.comListPosition = 5};
    const Vr2Config brokenOff{.comListPosition = 5, .failedToFinish = true};
    EXPECT_EQ(fireCellContent(nullptr, {0, 1}, qx2), unknown);
    EXPECT_EQ(fireCellContent(&beingRead, {0, 1}, qx2), ValidCellContent::notRead());
    EXPECT_EQ(fireCellContent(&brokenOff, {0, 1}, qx2), unknown);
}

TEST_F(SearchRules, WatchdogCellWarnsOnlyOfADamperWithoutOne) {
    const std::tuple<KnownDeviceType, std::optional<BusResult<std::string>>, std::string, CellContentEmphasis> cases[]{
        {qx2, "0", "None", warning},
        {n45, "0", "None", normal},
        {qx2, "1", "1 second", normal},
        {n45, "2.25", "2.25 seconds", normal},
        {qx2, std::nullopt, "(none)", deemphasized},
        {qx0, "5", notApplicable, deemphasized},
    };
    for (const auto& [type, value, text, emphasis] : cases) {
        auto module = foundModule({0, 1}, type);
        if (value) {
            module.paramFields[ParameterField::watchdog] = *value;
        }
        const auto cell = getTextValue(app.state, app.search({module}).front(), TextColumn::watchdog);
        EXPECT_EQ(textOf(cell), text);
        EXPECT_EQ(cell->emphasis, emphasis) << text;
    }
}

TEST_F(SearchRules, RowsOfferWhatTheirModuleCanDoWhileTheBusIsFree) {
    auto fay = foundModule({0, 2}, qx3, {{PrimaryStatusBit::sdSmokeDetected, true}});
    fay.device.variant = 1;
    const auto rows =
        app.search({foundModule({0, 1}, qx2), fay, foundModule({0, 3}, t03), foundModule({0, 4}, n45),
                    doubleAddressed({0, 5}), foundModule({0, 6}, qx3, {{ExtendedStatusBit::isIdentifying, true}})});
    const auto menus = [&] {
        std::vector<std::string> all;
        std::ranges::transform(rows, std::back_inserter(all), [&](auto id) { return offered(id); });
        return all;
    };
    EXPECT_THAT(menus(), ElementsAre("SCIF--R", "SCIFRSR", "SCI---R", "SC----R", "--I---R", "SCSF--R"));

    app.controller.openSearchResultDff(rows[0]);
    EXPECT_THAT(menus(), ElementsAre("C------", "S------", "S------", "S------", "-------", "S-S----"));

    app.receive(DffClosedResponse{app.state.getDffId(rows[0]).value()});
    app.controller.setAllWatchdogs(30);
    EXPECT_THAT(menus(), ElementsAre("-------", "-------", "-------", "-------", "-------", "--S----"));
}

TEST_F(SearchRules, ARefusedFunctionTestShowsAsFailedForTenSecondsThoughNoDamperReportsAnError) {
    const StatusBits healthy{{PrimaryStatusBit::damper1Error, false}, {PrimaryStatusBit::damper2Error, false}};
    const auto id = app.search({foundModule({0, 1}, qx2, healthy)}).front();
    ModuleRowModel row;
    place(row, id);

    app.controller.runFunctionTest(id);
    EXPECT_EQ(row.prefixPicture(), "FunctionTest");
    app.receive(FunctionTestStartResponse{app.workers.requests.back().id, id, FunctionTestError::onFire});
    app.clock.advance(10s);
    EXPECT_EQ(row.prefixTooltip(), "Function testing failed");
    app.clock.advance(1ms);
    EXPECT_EQ(row.prefixPicture(), "");
}

TEST_F(SearchRules, AModuleThatHoldsCommandsThatWereNotSentIsMarkedUntilTheyAreReadBackAsSent) {
    const auto addressOf = [&](Address address) {
        return table.getCellValue(app.state.getSearchResultIdFromAddress(address)->value, TextColumn::address);
    };
    app.search({foundModule({0, 1}, qx2), foundModule({0, 2}, qx2)});
    app.receive(CommandsNotKeptResponse{.found = {{.module = {0, 1}, .held = 0x0001}}, .checked = {{{0, 1}, 0x0001}}});
    const CellValue marked = ValidCellContent{
        .text = "00 : 01 (i)",
        .emphasis = warning,
        .tooltip = "This module holds commands that were not sent: force open on. This stays until a function test or "
                   "a detector reset reads them back as sent."};

    // After the bar's notice, and after a new search.
    app.clock.advance(11s);
    app.search({foundModule({0, 1}, qx2), foundModule({0, 2}, qx2)});
    EXPECT_EQ(addressOf({0, 1}), marked);
    EXPECT_EQ(addressOf({0, 2}), CellValue(ValidCellContent::address({0, 2})));

    // A read-back of another module, and one that still holds the command, leave it.
    app.receive(CommandsNotKeptResponse{.checked = {{{0, 2}, 0}}});
    app.receive(CommandsNotKeptResponse{.found = {{.module = {0, 1}, .held = 0x0001}}, .checked = {{{0, 1}, 0x0001}}});
    EXPECT_EQ(addressOf({0, 1}), marked);
    app.receive(CommandsNotKeptResponse{.checked = {{{0, 1}, 0}}});
    EXPECT_EQ(addressOf({0, 1}), CellValue(ValidCellContent::address({0, 1})));

    // The next connection may be to another bus, where another module answers at that address.
    app.receive(CommandsNotKeptResponse{.found = {{.module = {0, 1}, .held = 0x0001}}, .checked = {{{0, 1}, 0x0001}}});
    app.receive(DisconnectedResponse{});
    app.connect();
    app.search({foundModule({0, 1}, qx2)});
    EXPECT_EQ(addressOf({0, 1}), CellValue(ValidCellContent::address({0, 1})));
}

TEST_F(SearchRules, TheMarkOfHeldCommandsMovesWithTheModuleWhoseAddressChanges) {
    const auto id = app.search({foundModule({0, 1}, qx2)}).front();
    app.receive(CommandsNotKeptResponse{.found = {{.module = {0, 1}, .held = 0x0001}}, .checked = {{{0, 1}, 0x0001}}});
    ChangeAddressModel modal;
    submitFreeStation(modal, id, 5);
    auto moved = foundModule({0, 1}, qx2).moduleIdentifier;
    moved.stationAddress = 5;
    app.receive(ModifyAddressResponse{.request = app.workers.requests.back().id,
                                      .moduleIdentifier = moved,
                                      .searchResultId = id,
                                      .startedAt = {0, 1}});
    modal.close();

    // The module that holds the command answers at 00:05 now; another one took 00:01.
    const auto ids = app.search({foundModule({0, 1}, qx2), foundModule({0, 5}, qx2)});
    EXPECT_EQ(textOf(table.getCellValue(ids.at(1).value, TextColumn::address)), "00 : 05 (i)");
    EXPECT_EQ(textOf(table.getCellValue(ids.at(0).value, TextColumn::address)), "00 : 01");
}

TEST_F(SearchRules, AModuleThatTakesAnAddressBySequentialAddressingHoldsNoCommandsOfTheOneThatWasThere) {
    app.search({foundModule({0, 2}, qx2)});
    app.receive(CommandsNotKeptResponse{.found = {{.module = {0, 2}, .held = 0x0001}}, .checked = {{{0, 2}, 0x0001}}});
    app.receive(ModuleAddressedResponse{{0, 2, DeviceRecord{}, {}, {}, {}, {}}});
    const auto id = app.search({foundModule({0, 2}, qx2)}).front();
    EXPECT_EQ(textOf(table.getCellValue(id.value, TextColumn::address)), "00 : 02");
}

TEST_F(SearchRules, AReadingTouchesOnlyItsOwnRowAndItsFlashJoinsInLate) {
    const auto ids = app.search({foundModule({0, 1}, qx2), foundModule({0, 2}, qx2)});
    ModuleRowModel other;
    place(other, ids[1]);
    QObject::connect(&other, &ModuleRowModel::refreshed, [] { ADD_FAILURE() << "The other row was touched"; });
    app.receive(ReadParameterFieldResponse{ids[0], ParameterField::watchdog, "30"});
    app.receive(StatusBitUpdateResponse{ids[0], {{PrimaryStatusBit::standBy, false}}});

    for (const auto& [step, flash] : {std::pair(30ms, 1.0), {170ms, 0.5}, {200ms, 0.0}}) {
        app.clock.advance(step);
        ModuleRowModel row;
        place(row, ids[0]);
        TextCellModel cell;
        cell.setColumn(table.columns()->text().at(2));
        cell.setRow(&row);
        EXPECT_EQ(cell.text(), "30 seconds");
        EXPECT_DOUBLE_EQ(cell.flash()->value(), flash);
        EXPECT_DOUBLE_EQ(row.statusFlash()->value(), flash);
    }
}

TEST_F(SearchRules, AnActiveFlagsColumnIsNewForTwoSecondsAndLeavesInOne) {
    using enum StatusColumnModel::Phase;
    constexpr auto smoke = PrimaryStatusBit::sdSmokeDetected;
    app.controller.setStatusBitMode(StatusBitMode::automatic);
    const auto id = app.search({foundModule({0, 1}, qx2)}).front();
    const auto& column = *table.columns()->status().at(std::to_underlying(smoke));
    const double bare = table.columns()->rowWidth();

    app.receive(StatusBitUpdateResponse{id, {{smoke, true}}});
    EXPECT_EQ(table.columns()->rowWidth(), bare + 64 + 34);
    app.clock.advance(1999ms);
    EXPECT_EQ(column.phase(), RecentlyAdded);
    app.clock.advance(1ms);
    EXPECT_EQ(column.phase(), Shown);

    app.receive(StatusBitUpdateResponse{id, {{smoke, false}}});
    app.clock.advance(999ms);
    EXPECT_EQ(column.phase(), Leaving);
    EXPECT_EQ(table.columns()->rowWidth(), bare);
    app.clock.advance(1ms);
    EXPECT_FALSE(table.columns()->showsStatus());
}

TEST_F(SearchRules, AMovedModuleLeavesItsGapBetweenItsFormerNeighbours) {
    // The rows stand at the stations 10, 20, 30 and 40; -1 is no row.
    const std::tuple<std::size_t, int, int, int> cases[]{
        // row, new station, row below the gap, row to get the focus
        {1, 45, 2, 2}, {2, 5, 3, 3}, {1, 25, -1, 2}, {3, 5, -1, 2}, {0, 35, 1, 1},
    };
    for (const auto& [row, station, belowGap, focused] : cases) {
        SCOPED_TRACE(std::to_string(row) + " to " + std::to_string(station));
        const auto ids = app.search({foundModule({0, 10}, qx2), foundModule({0, 20}, qx2), foundModule({0, 30}, qx2),
                                     foundModule({0, 40}, qx2)});
        const auto idOf = [&](int index) { return index < 0 ? noRow : ids.at(static_cast<std::size_t>(index)).value; };
        ChangeAddressModel modal;
        submitFreeStation(modal, ids[row], station);
        const auto moved = foundModule({0, station}, qx2).moduleIdentifier;
        app.receive(ModifyAddressResponse{app.workers.requests.back().id, moved, ids[row]});

        for (int index = 0; const auto id : app.state.defaultSearchResultsOrder()) {
            EXPECT_EQ(table.rows()->idAt(index++), id.value);
        }
        EXPECT_EQ(table.rowBelowPlaceholder(), idOf(belowGap));
        EXPECT_EQ(table.focusedRow(), idOf(focused));
        EXPECT_FALSE(modal.isShown());
    }
}

TEST_F(SearchRules, NoModuleIsMovedOntoATakenOrDoubtfulAddressOrAfterTheModalHasClosed) {
    const auto module = foundModule({0, 1}, qx2);
    const auto id = app.search({module}).front();
    const BusResult<bool> shorted(std::unexpect, VumoCommunicationError::busShorted);
    const struct {
        /// Whether the modal's last move of the module to 00:02 ended where the module could not be asked.
        bool afterUncheckedMove;
        /// At 00:02, and then, where a module answers there, at 00:01.
        BusResult<bool> atNewAddress;
        std::optional<BusResult<bool>> whereItIs;
        std::string status;
    } cases[]{
        {false, true, true, "Double addressing error:\nAnother module has this address"},
        {false, shorted, {}, "Double addressing error:\nBus shorted"},
        // Only where the module itself answers is the one at 00:02 another: it may have been moved there.
        {false, true, false,
         "Not moved: a module answers at 00:02,\nand this one no longer answers at 00:01.\nIt may be this module, "
         "moved there by an earlier change.\nA search shows where it answers."},
        {true, true, false,
         "Not moved: a module answers at 00:02,\nand this one no longer answers at 00:01.\nIt may be this module, "
         "moved there by the change\nthat could not be checked.\nA search shows where it answers."},
        {false, true, shorted,
         "Not moved: a module answers at 00:02;\nwhether this one still answers at 00:01\ncould not be checked: Bus "
         "Short Circuit Error"},
    };
    for (const auto& [afterUncheckedMove, atNewAddress, whereItIs, status] : cases) {
        SCOPED_TRACE(status);
        ChangeAddressModel modal;
        if (afterUncheckedMove) {
            // It took the station as the bus was shorted, and stays at 00:01 for all that is known.
            submitFreeStation(modal, id, 2);
            app.receive(ModifyAddressResponse{app.workers.requests.back().id, module.moduleIdentifier, id,
                                              VumoCommunicationError::busShorted, false,
                                              VumoCommunicationError::busShorted});
            ASSERT_EQ(app.takeSent<ModifyAddressRequest>().size(), 1U);
            ASSERT_TRUE(modal.canApply());
            modal.submit();
        } else {
            submitStation(modal, id, 2);
        }
        const auto* asked = std::get_if<ModuleExistsRequest>(&app.workers.requests.back().body);
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->moduleIdentifier.address(), Address(0, 2));
        app.receive(ModuleExistsResponse{app.workers.requests.back().id, atNewAddress});
        if (whereItIs) {
            asked = std::get_if<ModuleExistsRequest>(&app.workers.requests.back().body);
            ASSERT_NE(asked, nullptr);
            EXPECT_EQ(asked->moduleIdentifier.address(), Address(0, 1));
            app.receive(ModuleExistsResponse{app.workers.requests.back().id, *whereItIs});
        }
        EXPECT_EQ(modal.statusText().toStdString(), status);
        EXPECT_TRUE(std::holds_alternative<ModuleExistsRequest>(app.workers.requests.back().body)) << "nothing moved";
        EXPECT_FALSE(modal.canApply());
        modal.setNewStationAddress(3);
        EXPECT_TRUE(modal.canApply());
        modal.close();
    }

    ChangeAddressModel modal;
    submitStation(modal, id, 2);
    modal.close();
    app.receive(ModuleExistsResponse{app.workers.requests.back().id, false});
    EXPECT_TRUE(app.takeSent<ModifyAddressRequest>().empty());
}

TEST_F(SearchRules, AFailedMoveStaysOpenAndCanBeTriedAgain) {
    const auto module = foundModule({0, 1}, qx2);
    const auto id = app.search({module}).front();
    ChangeAddressModel modal;
    submitFreeStation(modal, id, 2);
    app.receive(ModifyAddressResponse{app.workers.requests.back().id, module.moduleIdentifier, id,
                                      VumoCommunicationError::silent});
    EXPECT_EQ(modal.statusText(), "Failed to change address:\nSilent");
    EXPECT_TRUE(modal.isShown() && modal.canApply());
}

TEST_F(SearchRules, AfterAFailedMoveTheModalSaysWhereTheModuleAnswersAndTheRowIsThere) {
    using enum VumoCommunicationError;
    struct Case {
        Address answersAt;
        VumoCommunicationError error;
        bool isAnswering;
        std::string status;
        bool canApplyAgain;
        std::optional<VumoCommunicationError> unasked = {};
        bool lineSilent = false;
        std::optional<VumoDeviceType> otherType = {};
    };
    // From 00:01 to 61:02, by way of 61:01.
    const Case cases[]{
        {{61, 2},
         invalidValue,
         true,
         "Moved to 61:02, where it answers,\nbut it holds another value than the one written",
         false},
        {{61, 2}, silent, true, "Moved to 61:02, not confirmed:\nSilent", false},
        {{61, 2}, silent, false, "Failed to change address:\nNo answer, last moved to 61:02", false},
        // Not asked where it may be, it is not said to be silent.
        {{61, 2},
         silent,
         false,
         "Failed to change address:\nlast moved to 61:02, but where it answers could not be checked: Network error",
         false,
         networkError},
        {{0, 1},
         vumoNetError,
         false,
         "Failed to change address:\nwhere it answers could not be checked: Central unreachable",
         true,
         centralUnreachable},
        {{61, 1},
         invalidValue,
         true,
         "Failed to change address:\nit took 61:01 in place of 61:02, and answers there",
         true},
        {{61, 1}, silent, true, "Failed to change address:\nSilent, now at 61:01", true},
        // Another module answers where it went, or where it stayed: the row is marked, and no success is told.
        {{61, 2}, doubleAddressing, true, "Moved to 61:02,\nbut another module answers there as well", false},
        {{61, 1},
         doubleAddressing,
         true,
         "Moved to 61:01 in place of 61:02,\nbut another module answers there as well",
         true},
        {{0, 1}, doubleAddressing, true, "Failed to change address:\nanother module answers at 00:01 as well", true},
        // Another module was put in its place: nothing was written.
        {{0, 1},
         invalidValue,
         true,
         "Not moved: the module at 00:01 is of type N45,\nnot the QX2 that the row showed.\nThe row is read again.",
         true,
         {},
         false,
         KnownDeviceType::n45},
        {{0, 1}, silent, true, "Failed to change address:\nSilent", true},
        // Over a serial adapter nothing answered on the line either, which says nothing of the module.
        {{0, 1},
         silent,
         true,
         "Failed to change address:\nNothing answers on the serial line, as on a shorted bus",
         true,
         {},
         true},
        {{61, 1},
         silent,
         false,
         "Failed to change address:\nNothing answers on the serial line, as on a shorted bus;\nlast moved to 61:01",
         true,
         {},
         true},
    };
    for (const auto& [answersAt, error, isAnswering, status, canApplyAgain, unasked, lineSilent, otherType] : cases) {
        SCOPED_TRACE(status);
        const auto module = foundModule({0, 1}, qx2);
        const auto id = app.search({module}).front();
        ChangeAddressModel modal;
        table.buildCapabilities(id.value).modifyAddress();
        modal.attach(app.states);
        modal.setTable(&table);
        modal.setNewGroupAddress(61);
        modal.setNewStationAddress(2);
        modal.submit();
        app.receive(ModuleExistsResponse{app.workers.requests.back().id, false});
        auto moved = module.moduleIdentifier;
        moved.groupAddress = answersAt.group;
        moved.stationAddress = answersAt.station;
        app.receive(ModifyAddressResponse{.request = app.workers.requests.back().id,
                                          .moduleIdentifier = moved,
                                          .searchResultId = id,
                                          .error = error,
                                          .isAnswering = isAnswering,
                                          .unasked = unasked,
                                          .lineSilent = lineSilent,
                                          .otherType = otherType});

        EXPECT_EQ(moduleIdentifierOf(*app.state.getSearchResult(id)).address(), answersAt);
        EXPECT_EQ(std::holds_alternative<DoubleAddressedSearchResult>(*app.state.getSearchResult(id)),
                  error == doubleAddressing);
        EXPECT_EQ(modal.statusText().toStdString(), status);
        EXPECT_TRUE(modal.isShown());
        EXPECT_EQ(modal.canApply(), canApplyAgain) << "a module is never moved onto its own address";
    }
}

TEST_F(SearchRules, AModuleThatHoldsAnotherWordThanSentIsSentTheWordMeantAgain) {
    const MeantWord meant{1, 0x0200};
    // Moved from 00:01 to 00:02, the module answers at `answersAt`, holding another word than sent.
    const struct {
        Address answersAt;
        /// Whether the bus is asked first if another module answers at 00:02.
        bool asks;
    } cases[]{
        // There, it is the module that answers.
        {{0, 2}, false},
        {{0, 3}, true},
    };
    for (const auto& [answersAt, asks] : cases) {
        SCOPED_TRACE(testing::Message() << answersAt.station);
        const auto module = foundModule({0, 1}, qx2);
        const auto id = app.search({module}).front();
        ChangeAddressModel modal;
        submitFreeStation(modal, id, 2);
        auto moved = module.moduleIdentifier;
        moved.stationAddress = answersAt.station;
        app.receive(ModifyAddressResponse{app.workers.requests.back().id,
                                          moved,
                                          id,
                                          VumoCommunicationError::invalidValue,
                                          true,
                                          {},
                                          {meant},
                                          {0, 1}});
        modal.close();

        // The row keeps the word: a modal opened afresh writes it, and may do so where the module answers.
        ChangeAddressModel reopened;
        table.buildCapabilities(id.value).modifyAddress();
        reopened.attach(app.states);
        reopened.setTable(&table);
        reopened.setNewStationAddress(2);
        ASSERT_TRUE(reopened.canApply()) << reopened.statusText().toStdString();

        const auto asked = app.workers.requests.size();
        reopened.submit();
        if (asks) {
            ASSERT_TRUE(std::holds_alternative<ModuleExistsRequest>(app.workers.requests.back().body));
            app.receive(ModuleExistsResponse{app.workers.requests.back().id, false});
        }
        ASSERT_EQ(app.workers.requests.size(), asked + (asks ? 2 : 1));
        const auto* again = std::get_if<ModifyAddressRequest>(&app.workers.requests.back().body);
        ASSERT_NE(again, nullptr);
        EXPECT_THAT(again->meantWords, ElementsAre(meant));
        EXPECT_EQ(again->newStationAddress, 2);
        const auto answeredAt = moved.address();
        moved.stationAddress = 2;
        app.receive(ModifyAddressResponse{.request = app.workers.requests.back().id,
                                          .moduleIdentifier = moved,
                                          .searchResultId = id,
                                          .startedAt = answeredAt});
        EXPECT_FALSE(reopened.isShown());
        EXPECT_THAT(app.state.meantWordsAt(answeredAt), testing::IsEmpty());
        EXPECT_THAT(app.state.meantWordsAt({0, 2}), testing::IsEmpty());
    }
}

TEST_F(SearchRules, TheWordsMeantStayWhereTheModuleAnswersAndAreMarkedOnlyWhereItAnswersAlone) {
    const auto module = foundModule({0, 1}, qx2);
    const auto id = app.search({module}).front();
    ChangeAddressModel modal;
    submitFreeStation(modal, id, 2);
    auto moved = module.moduleIdentifier;
    moved.stationAddress = 2;
    const MeantWords meant{{0, 0x2700}, {1, 0x0200}};
    app.receive(ModifyAddressResponse{
        app.workers.requests.back().id, moved, id, VumoCommunicationError::invalidValue, true, {}, meant, {0, 1}});
    modal.close();
    const auto addressCell = [&](SearchResultId row) { return getTextValue(app.state, row, TextColumn::address); };
    const auto cell = addressCell(id);
    EXPECT_EQ(textOf(cell), "00 : 02 (i)");
    EXPECT_EQ(cell->tooltip, "This module holds another value than the one written for its address. Change its "
                             "address again to write the value meant.");

    // A new search finds the module where it answers, with the words meant; where two modules answer, they are not
    // the row's.
    EXPECT_EQ(textOf(addressCell(app.search({doubleAddressed({0, 2})}).front())), "00 : 02");
    const auto found = app.search({foundModule({0, 2}, qx2)}).front();
    EXPECT_EQ(textOf(addressCell(found)), "00 : 02 (i)");
    ChangeAddressModel reopened;
    submitFreeStation(reopened, found, 3);
    const auto* again = std::get_if<ModifyAddressRequest>(&app.workers.requests.back().body);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->meantWords, meant);
    reopened.close();

    // A module that takes the address by sequential addressing holds words of its own.
    app.controller.startSeqAddr({0, 2});
    app.receive(ModuleAddressedResponse{{0, 2, DeviceRecord{}, {}, {}, {}, {}}});
    EXPECT_THAT(app.state.meantWordsAt({0, 2}), testing::IsEmpty());
}

TEST_F(SearchRules, ResultsClearedBySequentialAddressingAreNotSaidToBeASearchThatFoundNothing) {
    app.search({foundModule({0, 1}, qx2)});
    ASSERT_EQ(app.state.searchingStatus(), ProcessStatus::finished);
    app.controller.startSeqAddr({0, 3});
    EXPECT_EQ(app.state.searchResultsLength(), 0);
    EXPECT_EQ(table.emptyText().toStdString(), "Start search to find modules.");
}

TEST_F(SearchRules, AfterAFailedDamperFunctionWriteTheChoiceIsWhatTheRowIsReadToHold) {
    auto module = foundModule({0, 8}, qx3);
    module.device.variant = static_cast<int>(bus::Qx3Variant::FayPro);
    module.device.option = bus::option_number(DamperFunction::Fire);
    const auto id = app.search({module}).front();
    for (const auto& result :
         {BusResult<bool>(false), BusResult<bool>(std::unexpect, VumoCommunicationError::silent)}) {
        SetDamperFunctionModel modal;
        table.buildCapabilities(id.value).setDamperFunction();
        modal.attach(app.states);
        modal.setTable(&table);
        const int fire = modal.chosenIndex();
        const int other = fire == 0 ? 1 : 0;
        modal.submit(other);
        EXPECT_EQ(modal.chosenIndex(), other);
        app.receive(SetDamperFunctionResponse{app.workers.requests.back().id, result});
        EXPECT_EQ(modal.chosenIndex(), fire) << "the module holds what its row was read to hold";

        // The row is read again, and the module turns out to hold the other function after all.
        const auto readAgain = [&](DamperFunction function) {
            app.receive(EnquiryResponse{ExtendedTypeEnquiryParts{.deviceType = qx3,
                                                                 .version = Version{4, 0, 0},
                                                                 .variant = module.device.variant,
                                                                 .option = bus::option_number(function)},
                                        id});
        };
        const auto functions = supportedDamperFunctions(qx3, module.device.variant);
        readAgain(functions.at(other));
        EXPECT_EQ(modal.chosenIndex(), other);
        readAgain(DamperFunction::Fire);
        modal.close();
    }
}

TEST_F(SearchRules, ADamperFunctionThatMetAModuleOfAnotherTypeSaysSoAndTheRowIsReadAgain) {
    auto module = foundModule({0, 8}, qx3);
    module.device.variant = static_cast<int>(bus::Qx3Variant::FayPro);
    module.device.option = bus::option_number(DamperFunction::Fire);
    const auto id = app.search({module}).front();
    SetDamperFunctionModel modal;
    table.buildCapabilities(id.value).setDamperFunction();
    modal.attach(app.states);
    modal.setTable(&table);
    modal.submit(modal.chosenIndex() == 0 ? 1 : 0);
    app.receive(SetDamperFunctionResponse{app.workers.requests.back().id,
                                          std::unexpected(VumoCommunicationError::invalidValue),
                                          KnownDeviceType::n45,
                                          {0, 8}});
    EXPECT_EQ(modal.statusText().toStdString(), "Damper function not set: the module at 00:08 is of type N45,\nnot the "
                                                "QX3 that the row showed.\nThe row is read again.");
    const auto refreshes = app.takeSent<RefreshSearchResultRequest>();
    EXPECT_TRUE(std::ranges::any_of(refreshes, [&](const auto& refresh) { return refresh.searchResultId == id; }));
    modal.close();
}

TEST_F(SearchRules, AWatchdogSetOnAModuleOfAnotherTypeThanTheRowsReadsTheRowAgainRatherThanShowingItsTime) {
    auto damper = foundModule({0, 1}, qx2);
    damper.paramFields[ParameterField::watchdog] = "30";
    const auto id = app.search({damper, foundModule({0, 2}, qx2)}).front();
    app.takeSent<RefreshSearchResultRequest>();
    // The run asked each address for its type: a T03's 240 is 60 s, which under the row's QX2 would be its 240 s.
    app.receive(WatchdogSetResponse{{0, 1}, 240, KnownDeviceType::t03});
    EXPECT_EQ(app.state.getFoundSearchResult(id)->paramFields.at(ParameterField::watchdog), "30");
    const auto refreshes = app.takeSent<RefreshSearchResultRequest>();
    EXPECT_TRUE(std::ranges::any_of(refreshes, [&](const auto& refresh) { return refresh.searchResultId == id; }));
    // A module of the row's type shows the time that it took.
    app.receive(WatchdogSetResponse{{0, 2}, 45, qx2});
    EXPECT_EQ(app.state.getFoundSearchResult(app.state.getSearchResultIdFromAddress({0, 2}).value())
                  ->paramFields.at(ParameterField::watchdog),
              "45");
    EXPECT_THAT(app.takeSent<RefreshSearchResultRequest>(), testing::IsEmpty());
}

TEST_F(SearchRules, AModuleFoundInTheRowsPlaceShowsNothingReadOfTheOneBeforeItNorByItsType) {
    const struct {
        std::string answer;
        VumoDeviceType type;
        std::optional<std::uint64_t> serialNumber;
        bool isAnother;
    } answers[]{
        {"another type", KnownDeviceType::t03, std::nullopt, true},
        {"another serial number", qx2, 1002, true},
        {"the same module", qx2, 1001, false},
        {"no serial number", qx2, std::nullopt, false},
    };
    for (const auto& [answer, type, serialNumber, isAnother] : answers) {
        SCOPED_TRACE(answer);
        auto damper = foundModule({0, 1}, qx2, {{PrimaryStatusBit::sdSmokeDetected, true}});
        damper.paramFields[ParameterField::serialNumber] = "1001";
        damper.paramFields[ParameterField::watchdog] = "0";
        damper.paramFields[ParameterField::moduleId] = "Hall";
        const auto id = app.search({damper}).front();
        const auto field = [&](ParameterField which) -> std::string {
            const auto& fields = app.state.getFoundSearchResult(id)->paramFields;
            return !fields.contains(which) ? "not read" : fields.at(which).value_or("failed");
        };
        app.receive(EnquiryResponse{
            ExtendedTypeEnquiryParts{.deviceType = type, .version = Version{4, 0, 0}, .serialNumber = serialNumber},
            id});
        // The flags too: the one before's smoke would offer its detector's reset on the module now there.
        const auto smoke = [&] {
            const auto& bits = app.state.getFoundSearchResult(id)->statusBits;
            return bits.contains(PrimaryStatusBit::sdSmokeDetected) ? "read" : "not read";
        };
        if (!isAnother) {
            EXPECT_EQ(field(ParameterField::watchdog), "0");
            EXPECT_EQ(field(ParameterField::moduleId), "Hall");
            EXPECT_STREQ(smoke(), "read");
            continue;
        }
        EXPECT_STREQ(smoke(), "not read");
        EXPECT_EQ(field(ParameterField::watchdog), "not read");
        EXPECT_EQ(field(ParameterField::moduleId), "not read");
        EXPECT_EQ(textOf(table.getCellValue(id.value, TextColumn::moduleId)), textOf(ValidCellContent::notRead()));
        if (type != qx2) {
            // A read asked for before the enquiry went by the QX2's rule; the refresh's goes by the T03's.
            app.receive(ReadParameterFieldResponse{id, ParameterField::watchdog, "240", qx2});
            EXPECT_EQ(field(ParameterField::watchdog), "not read");
            app.receive(ReadParameterFieldResponse{id, ParameterField::watchdog, "60", type});
            EXPECT_EQ(field(ParameterField::watchdog), "60");
        }
    }
}

TEST_F(SearchRules, TheBarFoldsItselfOncePerSearchAtTheNineteenthResult) {
    SearchBarModel bar;
    bar.attach(app.states);
    app.states.settings.setAutoMinimizeSearchBar(true);
    for (int search = 0; search < 2; ++search) {
        bar.startSearch();
        for (int station = 1; station <= 25; ++station) {
            app.receive(SearchResultFoundResponse{foundModule({0, station}, qx2)});
            EXPECT_EQ(bar.isMinimized(), station == 19) << station;
            bar.setIsMinimized(false);
        }
        app.receive(FinishedSearchingResponse{});
    }
}

} // namespace
} // namespace vumo::field
