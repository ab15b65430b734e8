#include "fieldapp/app/vumo/controller/controller_core.hpp"

#include "fieldapp/app/os/log.hpp"
#include "fieldapp/app/state_management/scan_order_state.hpp"
#include "fieldapp/app/state_management/vumo_server_state.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {

ControllerCore::ControllerCore(const ControllerContext& context, ErrorDialog showErrorDialog)
    : context_(context),
      state_(context.state),
      showErrorDialog_(std::move(showErrorDialog)),
      functionTests_(state_, context.clock, [this](FunctionTestStatusRequest poll) { send(std::move(poll)); }),
      linkPort_(context.workers.startLink(inbox_.openPort<link::VumoStudioResponse>(
          [this](const link::VumoStudioResponse& message) { handleVumoStudioMessage(message); }))) {}

ControllerCore::~ControllerCore() {
    send(DisconnectionRequest{});
    sendToLink(link::ExitRequest{});
}

void ControllerCore::connect(const VumoConnectionConfig& config) {
    const auto status = state_.connectionStatus();
    if (status != VumoConnectionStatus::notConnected && status != VumoConnectionStatus::error) {
        return;
    }
    connectionConfig_ = config;
    state_.setConnectionStatus(VumoConnectionStatus::connecting);
    // Not the address that the link reported last: the workbench may have died since, and a bus worker that meets a
    // dead server fails.
    context_.serverState.getNextConnection([this, config](const ServerInfo& server) {
        auto replyPort = inbox_.openPort<VumoLoopResponse>([this](const VumoLoopResponse& message) {
            std::visit([this](const auto& response) { apply(response); }, message);
        });
        context_.workers.startBusWorker({std::move(replyPort), config, server, context_.scanOrder.scanOrder()});
    });
    sendToLink(link::CheckVumoServerRequest{});
}

void ControllerCore::getSerialPorts(Port<Workers::SerialPorts> done) {
    context_.serverState.getConnection([this, replyPort = inbox_.openPort(std::move(done))](const ServerInfo& server) {
        context_.workers.getSerialPorts(server, replyPort);
    });
}

void ControllerCore::apply(const Handshake& handshake) {
    loopSendPort_ = handshake.requestPort;
    sendToLink(link::SetVumoLoopChannelRequest{handshake.linkPort});
    send(ReadCentralUnitInfoRequest{});
    state_.setConnectionStatus(VumoConnectionStatus::connected);
}

void ControllerCore::apply(const DisconnectedResponse& response) {
    detach();
    if (response.reason) {
        state_.setConnectionError(*response.reason);
    }
}

void ControllerCore::apply(const VumoLoopError& error) {
    logFatal("VUMO loop exception:", error.error, error.stackTrace);
    detach();
    showErrorDialog_("An error occurred (vumo-loop)", error);
}

void ControllerCore::detach() {
    loopSendPort_ = nullptr;
    connectionConfig_.reset();
    for (auto& [request, answer] : std::exchange(pendingRequests_, {})) {
        refuse(std::move(answer));
    }
    for (auto& [request, answer] : std::exchange(pendingAddressChanges_, {})) {
        refuse(std::move(answer));
    }
    state_.onDisconnect();
}

void ControllerCore::handleVumoStudioMessage(const link::VumoStudioResponse& message) {
    if (const auto* address = std::get_if<link::VumoServerAddressResponse>(&message)) {
        context_.serverState.setConnection(address->server);
    } else if (const auto* error = std::get_if<link::VumoStudioError>(&message)) {
        logFatal("VUMO studio exception:", error->error, error->stackTrace);
        showErrorDialog_("An error occurred (vumo-studio)", *error);
    } else if (std::holds_alternative<link::SmokeConfiguratorOpenedResponse>(message)) {
        state_.setSmokeConfiguratorOpen(true);
    } else if (std::holds_alternative<link::SmokeConfiguratorClosedResponse>(message)) {
        state_.setSmokeConfiguratorOpen(false);
    } else if (std::holds_alternative<link::ModbusHelperOpenedResponse>(message)) {
        state_.setModbusHelperOpen(true);
    } else if (std::holds_alternative<link::ModbusHelperClosedResponse>(message)) {
        state_.setModbusHelperOpen(false);
    }
    // The reports on device forms and the uploader are the bus worker's business.
}

void ControllerCore::send(RequestBody request) {
    if (isAttached()) {
        loopSendPort_({++lastRequestId_, std::move(request)});
    }
}

void ControllerCore::ask(RequestBody request, Answer answer) {
    if (!isAttached()) {
        refuse(std::move(answer));
        return;
    }
    send(std::move(request));
    pendingRequests_.emplace(lastRequestId_, std::move(answer));
    state_.setCommandsAwaitingAnswer(awaitedCount());
}

void ControllerCore::ask(ModifyAddressRequest request, AddressChangeAnswer answer) {
    if (!isAttached()) {
        refuse(std::move(answer));
        return;
    }
    send(std::move(request));
    pendingAddressChanges_.emplace(lastRequestId_, std::move(answer));
    state_.setCommandsAwaitingAnswer(awaitedCount());
}

void ControllerCore::refuse(Answer answer) {
    inbox_.post(std::bind_front(std::move(answer), std::unexpected(VumoCommunicationError::disconnected)));
}

void ControllerCore::refuse(AddressChangeAnswer answer) {
    inbox_.post(
        std::bind_front(std::move(answer), AddressChangeOutcome{.error = VumoCommunicationError::disconnected}));
}

int ControllerCore::awaitedCount() const {
    return static_cast<int>(pendingRequests_.size() + pendingAddressChanges_.size());
}

void ControllerCore::complete(RequestId request, const BusResult<bool>& result) {
    if (auto pending = pendingRequests_.extract(request)) {
        inbox_.post(std::bind_front(std::move(pending.mapped()), result));
        state_.setCommandsAwaitingAnswer(awaitedCount());
    }
}

void ControllerCore::noteOtherTypeAnswering(RowCommand command, std::optional<SearchResultId> row,
                                            const VumoDeviceType& found) {
    const auto* result = row ? state_.getSearchResult(*row) : nullptr;
    if (!result) {
        return;
    }
    const auto module = moduleIdentifierOf(*result);
    state_.reportOtherTypeAnswering(
        {.command = command, .row = *row, .address = module.address(), .found = found, .shown = module.presumedType()});
    refreshSearchResultData(*row);
}

void ControllerCore::refreshSearchResultData(SearchResultId id) {
    const auto* result = state_.getSearchResult(id);
    if (!result) {
        return;
    }
    RefreshSearchResultRequest request{
        .moduleIdentifier = moduleIdentifierOf(*result), .withStatusBits = readsStatusBits(), .searchResultId = id};
    for (const auto field : state_.parameterFields()) {
        if (!isEnquiryField(field)) {
            request.parameterFields.push_back(field);
        }
    }
    send(std::move(request));
}

void ControllerCore::readParamFieldOfAllResults(ParameterField field) {
    ReadParamFieldRequest request{.parameterField = field};
    for (const auto id : state_.defaultSearchResultsOrder()) {
        request.modules.push_back({moduleIdentifierOf(*state_.getSearchResult(id)), id});
    }
    send(std::move(request));
}

/// The status bits are read while they are shown. A double-addressed row is asked after whatever the mode and its
/// module's type, so that its mark goes once a single module answers there; so is a row whose type enquiry failed
/// and whose flags are not read, so that it is read again once it answers.
UpdateStatusBitUpdatingRequest ControllerCore::polledRows() const {
    UpdateStatusBitUpdatingRequest poll;
    for (const auto id : state_.defaultSearchResultsOrder()) {
        const auto& row = *state_.getSearchResult(id);
        const auto& module = moduleIdentifierOf(row);
        if (std::holds_alternative<DoubleAddressedSearchResult>(row)) {
            poll.doubleAddressed.push_back({module, id});
        } else if (readsStatusBits() && isStatusBitCompatible(module.presumedType())) {
            poll.modules.push_back({module, id});
        } else if (std::get<FoundSearchResult>(row).enquiryFailed()) {
            poll.enquiryFailed.push_back({module, id});
        }
    }
    return poll;
}

void ControllerCore::updateStatusBitModules() {
    auto poll = polledRows();
    if (poll.modules.empty() && poll.doubleAddressed.empty() && poll.enquiryFailed.empty()) {
        send(StopStatusBitUpdatingRequest{});
    } else {
        send(std::move(poll));
    }
}

} // namespace vumo::field
