#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fieldapp/app/os/preferences.hpp"
#include "fieldapp/app/os/update.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/tests/support/event_loop.hpp"
#include "fieldapp/app/tests/support/headless_workbench.hpp"
#include "fieldapp/app/tests/support/manual_clock.hpp"
#include "fieldapp/app/vumo/threaded_workers.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/eventually.hpp"

namespace vumo::field {

struct RigSetup {
    sim::Scenario scenario = sim::load_scenario("demo");
    sim::Options simulator;
    server::ServerSettings server = HeadlessWorkbench::patientSettings();
    /// A real workbench's program, to be used in place of the headless one.
    std::optional<std::filesystem::path> workbenchProgram;
    /// The six attempts to reconnect are spread over 63 times this.
    std::chrono::milliseconds firstReconnectionDelay{25};
    /// Simulated modules report a function test at once.
    std::chrono::milliseconds functionTestStartGrace{0};
    /// For one request to the bus server, and for the server to release a connection.
    std::chrono::milliseconds requestLimit = test::patience;
    std::chrono::milliseconds releaseLimit = test::patience;
};

/// Everything below the screens, for real: states, controller, worker threads, the workbench's servers and a
/// simulated building. Only the UI thread's clock is manual. Its steps throw when they do not succeed.
class FieldRig {
public:
    explicit FieldRig(const RigSetup& setup = {});
    /// From the text of a scenario.
    explicit FieldRig(std::string_view scenario) : FieldRig(RigSetup{.scenario = sim::parse_scenario(scenario)}) {}

    /// Both wait until the central unit has been read.
    void connectOverNet();
    /// The simulator's pty unless another name is given, such as its link.
    void connectOverSerial(std::optional<std::string> port = std::nullopt);

    /// Waits until the search has ended.
    void search(Address start = {0, 1}, Address end = {63, 63});

    /// Waits until no command has the bus to itself or awaits its answer, and the bus worker is connected and has
    /// served all that ranks above its readings.
    void settle();

    SearchResultId row(Address address) const { return state.getSearchResultIdFromAddress(address).value(); }
    const FoundSearchResult& module(Address address) const;
    /// Of the search results, such as "00:01".
    std::vector<std::string> addresses() const;

    /// Calls a command of the controller that has an answer, and waits for that.
    template <class Answer>
    Answer answerOf(const std::function<void(QObject*, VumoController::Done<Answer>)>& command) {
        QObject context;
        std::optional<Answer> answer;
        command(&context, [&](Answer given) { answer.emplace(std::move(given)); });
        require([&] { return answer.has_value(); }, "an answer");
        return *answer;
    }

    static void require(const std::function<bool()>& condition, const std::string& what);

    TestApplication application;
    sim::Simulator building;
    HeadlessWorkbench workbench;
    ManualClock clock;
    Preferences preferences;
    Updater updater{preferences};
    ThreadedWorkers workers;
    /// Resetting it is what closing the window does; the two references then dangle.
    std::optional<GlobalStateProvider> states;
    const VumoState& state = states->state();
    VumoController& controller = states->controller();
    /// What the error dialog would have shown: the title, ": " and the error.
    std::vector<std::string> errorDialogs;

private:
    void awaitConnection();
};

/// Puts a form with nothing on it into the store, for every module of that type.
void addEmptyForm(const std::string& articleID);

} // namespace vumo::field
