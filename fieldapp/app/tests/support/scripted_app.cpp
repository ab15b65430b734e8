#include "fieldapp/app/tests/support/scripted_app.hpp"

namespace vumo::field {

Port<link::VumoStudioRequest> ScriptedWorkers::startLink(Port<link::VumoStudioResponse> replyPort) {
    linkReplyPort = std::move(replyPort);
    return [this](link::VumoStudioRequest request) { linkRequests.push_back(std::move(request)); };
}

void ScriptedApp::connect(const VumoConnectionConfig& connection) {
    if (const auto* net = std::get_if<NetworkConnectionConfig>(&connection)) {
        controller.netConnect(net->ipAddress, net->port);
    } else {
        const auto& serial = std::get<SerialConnectionConfig>(connection);
        controller.serialConnect(serial.serialPort, serial.baudrate);
    }
    receiveFromLink(link::VumoServerAddressResponse{{"127.0.0.1:1", "token"}});
    receive(
        Handshake{.requestPort = [this](VumoLoopRequest request) { workers.requests.push_back(std::move(request)); }});
    workers.requests.clear();
    workers.linkRequests.clear();
}

std::vector<SearchResultId> ScriptedApp::search(const std::vector<SearchResult>& results) {
    controller.startSearch({0, 1}, {63, 63});
    for (const auto& result : results) {
        receive(SearchResultFoundResponse{result});
    }
    receive(FinishedSearchingResponse{});
    return state.defaultSearchResultsOrder();
}

void ScriptedApp::receive(VumoLoopResponse response) {
    workers.busWorkers.back().replyPort(std::move(response));
    deliverMessages();
}

void ScriptedApp::receiveFromLink(link::VumoStudioResponse response) {
    workers.linkReplyPort(std::move(response));
    deliverMessages();
}

FoundSearchResult foundModule(Address address, const VumoDeviceType& type, StatusBits bits) {
    return {.moduleIdentifier = ModuleIdentifier::at(address, PresumedDevice{type, Version{4, 0, 0}}),
            .statusBits = std::move(bits),
            .device = {.deviceType = type}};
}

} // namespace vumo::field
