#include "fieldapp/app/tests/support/field_rig.hpp"

#include "fieldapp/app/dff/dff_utils.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "workbench/app/dff_writer/writer.hpp"

/// Qt is not built with the thread sanitizer, which therefore sees its event queue's allocations but not its locks.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so\n";
}

namespace vumo::field {

FieldRig::FieldRig(const RigSetup& setup)
    : building(setup.scenario, setup.simulator),
      workbench(setup.server),
      workers({.workbenchProgram = setup.workbenchProgram.value_or(workbench.program()),
               .workbenchStartLimit = test::patience,
               .requestLimit = setup.requestLimit,
               .releaseLimit = setup.releaseLimit,
               .firstReconnectionDelay = setup.firstReconnectionDelay,
               .functionTestStartGrace = setup.functionTestStartGrace}),
      states(std::in_place, preferences, updater, clock, workers) {
    QObject::connect(&controller, &VumoController::errorOccurred, [this](const QString& title, const QString& error) {
        errorDialogs.push_back((title + ": " + error).toStdString());
    });
}

void FieldRig::require(const std::function<bool()>& condition, const std::string& what) {
    if (!test::eventually_in_qt(condition)) {
        throw std::runtime_error("Waited in vain for " + what);
    }
}

void FieldRig::connectOverNet() {
    controller.netConnect(building.net_host(), building.net_port());
    awaitConnection();
}

void FieldRig::connectOverSerial(std::optional<std::string> port) {
    controller.serialConnect(port.value_or(building.serial_path()), 4800);
    awaitConnection();
}

/// The error of an earlier attempt stays until this one has succeeded.
void FieldRig::awaitConnection() {
    const auto isConnected = [&] {
        return state.connectionStatus() == VumoConnectionStatus::connected && state.hasReadCentralUnitInfo();
    };
    require([&] { return isConnected() || state.connectionStatus() == VumoConnectionStatus::error; }, "the connection");
    if (!isConnected()) {
        throw std::runtime_error("The connection failed");
    }
}

void FieldRig::search(Address start, Address end) {
    controller.startSearch(start, end);
    // Each address gets the full patience, since a whole bus under a sanitizer takes long.
    while (isRunning(state.searchingStatus())) {
        const auto last = state.searchingAt();
        require([&] { return state.searchingAt() != last || !isRunning(state.searchingStatus()); }, "the search");
    }
}

void FieldRig::settle() {
    require([&] { return !state.isBlocked() && state.commandsAwaitingAnswer() == 0; }, "the bus to be free");
    const auto present = building.modules().front().address();
    const auto module = ModuleIdentifier::at({present.group, present.station});
    const auto exists =
        answerOf<BusResult<bool>>([&](auto context, auto done) { controller.moduleExists(module, context, done); });
    if (!exists.has_value()) {
        throw std::runtime_error("The bus does not answer: " + toString(exists.error()));
    }
}

const FoundSearchResult& FieldRig::module(Address address) const {
    return std::get<FoundSearchResult>(*state.getSearchResult(row(address)));
}

std::vector<std::string> FieldRig::addresses() const {
    std::vector<std::string> texts;
    for (const auto id : state.defaultSearchResultsOrder()) {
        texts.push_back(stIdToAddressStr(moduleIdentifierOf(*state.getSearchResult(id)), true));
    }
    return texts;
}

void addEmptyForm(const std::string& articleID) {
    test::must(addDffFile({.articleID = articleID}, bus::as_chars(studio::write_dff({.class_name = "TVUMOForm"}))));
}

} // namespace vumo::field
