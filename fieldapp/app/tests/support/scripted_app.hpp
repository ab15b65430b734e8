#pragma once

#include <optional>
#include <vector>

#include "fieldapp/app/os/preferences.hpp"
#include "fieldapp/app/os/update.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/tests/support/event_loop.hpp"
#include "fieldapp/app/tests/support/manual_clock.hpp"
#include "fieldapp/app/vumo/controller/workers.hpp"

namespace vumo::field {

/// Workers that only record what they are asked. The test gives their answers.
class ScriptedWorkers final : public Workers {
public:
    Port<link::VumoStudioRequest> startLink(Port<link::VumoStudioResponse> replyPort) override;
    void startBusWorker(VumoLoopConfig config) override { busWorkers.push_back(std::move(config)); }
    void getSerialPorts(ServerInfo, Port<SerialPorts> replyPort) override { replyPort(serialPorts); }

    Port<link::VumoStudioResponse> linkReplyPort;
    std::vector<link::VumoStudioRequest> linkRequests;
    std::vector<VumoLoopConfig> busWorkers;
    std::vector<VumoLoopRequest> requests;
    SerialPorts serialPorts;
};

/// The real states and controller, without threads or a bus: for tests of rules, and of screens in chosen states.
class ScriptedApp {
public:
    ScriptedApp() = default;
    /// With that program in place of the updater.
    explicit ScriptedApp(std::filesystem::path updaterProgram) : updater(preferences, std::move(updaterProgram)) {}

    /// Plays the start of the workbench and a bus worker's handshake, and forgets the requests so far.
    void connect(const VumoConnectionConfig& connection = NetworkConnectionConfig{"10.0.0.1", 1024});

    /// Plays a whole search with these results, and gives their rows in address order.
    std::vector<SearchResultId> search(const std::vector<SearchResult>& results);

    /// Each is applied before the call returns.
    void receive(VumoLoopResponse response);
    void receiveFromLink(link::VumoStudioResponse response);

    /// The requests of that kind which the bus worker has been sent since the last call.
    template <class Request>
    std::vector<Request> takeSent() {
        std::vector<Request> sent;
        std::erase_if(workers.requests, [&](const VumoLoopRequest& request) {
            const auto* body = std::get_if<Request>(&request.body);
            if (body) {
                sent.push_back(*body);
            }
            return body != nullptr;
        });
        return sent;
    }

    TestApplication application;
    ManualClock clock;
    Preferences preferences;
    Updater updater{preferences};
    ScriptedWorkers workers;
    GlobalStateProvider states{preferences, updater, clock, workers};
    const VumoState& state = states.state();
    VumoController& controller = states.controller();
};

/// A module as a search would find it, with no field read.
FoundSearchResult foundModule(Address address, const VumoDeviceType& type, StatusBits bits = {});

} // namespace vumo::field
