#pragma once

#include <map>

#include "fieldapp/app/vumo/controller/function_test_monitor.hpp"
#include "fieldapp/app/vumo/controller/inbox.hpp"
#include "fieldapp/app/vumo/controller/vumo_controller.hpp"
#include "fieldapp/app/vumo/controller/workers.hpp"

namespace vumo::field {

/// The controller's side of the conversation with its workers: their ports, the commands that wait for an answer,
/// and what each message does to the state. Only `VumoController` uses it.
class ControllerCore {
public:
    using Answer = VumoController::Done<BusResult<bool>>;
    /// Its address is left for the caller, who knows the row.
    using AddressChangeAnswer = VumoController::Done<AddressChangeOutcome>;
    using ErrorDialog = std::function<void(const char* title, const WorkerError& error)>;

    ControllerCore(const ControllerContext& context, ErrorDialog showErrorDialog);
    ~ControllerCore();

    const SettingsState& settings() const { return context_.settings; }
    const std::optional<VumoConnectionConfig>& connectionConfig() const { return connectionConfig_; }
    FunctionTestMonitor& functionTests() { return functionTests_; }
    /// Whether a bus worker takes requests.
    bool isAttached() const { return static_cast<bool>(loopSendPort_); }

    void connect(const VumoConnectionConfig& config);
    void getSerialPorts(Port<Workers::SerialPorts> done);

    /// Does nothing while no bus worker is attached.
    void send(RequestBody request);
    /// Sends a request whose response completes `answer`.
    void ask(RequestBody request, Answer answer);
    void ask(ModifyAddressRequest request, AddressChangeAnswer answer);
    /// Completes `answer` with `disconnected`.
    void refuse(Answer answer);
    void refuse(AddressChangeAnswer answer);
    void sendToLink(link::VumoStudioRequest request) { linkPort_(std::move(request)); }

    void refreshSearchResultData(SearchResultId id);
    /// A command of the row wrote nothing, since a module of another type answered in its place: the row is read again.
    void noteOtherTypeAnswering(RowCommand command, std::optional<SearchResultId> row, const VumoDeviceType& found);
    void readParamFieldOfAllResults(ParameterField field);
    /// Starts, changes or stops the constant status update, by the rows and the status-bit mode.
    void updateStatusBitModules();

private:
    void detach();
    void complete(RequestId request, const BusResult<bool>& result);
    int awaitedCount() const;
    bool readsStatusBits() const { return state_.statusBitMode() != StatusBitMode::disabled; }
    /// The rows of the constant status update, in address order.
    UpdateStatusBitUpdatingRequest polledRows() const;
    void handleStatusChange(const StatusBits& update);
    void applyEnquiry(SearchResultId id, const ExtendedTypeEnquiryParts& parts);
    void forgetModuleBefore(SearchResultId id, bool isOtherType);
    void markDoubleAddressed(SearchResultId id);
    void adoptIpAddress(const std::string& ipAddress);
    /// A reading of the central unit that could not read its bus status or its configuration leaves those as read
    /// before, marked so, rather than unknown: a short is still told, and the next configuration compared with the
    /// last one.
    void keepWhatWasNotReadAgain(CentralUnitInfo& info);

    void apply(const Handshake& handshake);
    void apply(const VumoLoopError& error);
    void apply(const DisconnectedResponse& response);
    void apply(const CentralUnitInfoResponse& response);
    void apply(const CentralUnitStatusResponse& response);
    void apply(const Vr2ConfigUpdateResponse& response);
    void apply(const SearchResultFoundResponse& response);
    void apply(const SearchResultNotFoundResponse& response);
    void apply(const FinishedSearchingResponse& response);
    void apply(const EnquiryResponse& response);
    void apply(const ReadParameterFieldResponse& response);
    void apply(const StatusBitUpdateResponse& response);
    void apply(const AnsweredAloneResponse& response);
    void apply(const AnsweredEnquiryResponse& response);
    void apply(const FunctionTestStatusFinishedResponse& response);
    void apply(const FunctionTestStartResponse& response);
    void apply(const FinishedStartingGlobalFunctionTestResponse& response);
    void apply(const StoppedIdentifyingResponse& response);
    void apply(const ModuleAddressedResponse& response);
    void apply(const SeqAddrSearchResponse& response);
    void apply(const SeqAddrConfirmationResponse& response);
    void apply(const SeqAddrSkippedResponse& response);
    void apply(const SeqAddrBusFaultResponse& response);
    void apply(const SeqAddrFinishedResponse& response);
    void apply(const ModuleExistsResponse& response);
    void apply(const ModifyAddressResponse& response);
    void apply(const SetDamperFunctionResponse& response);
    void apply(const CommandsNotKeptResponse& response);
    void apply(const ResetSmokeDetectorResponse& response);
    void apply(const StoppedReversedIdentifyingResponse& response);
    void apply(const ResetDetectorsProgressResponse& response);
    void apply(const FinishedResettingDetectorsResponse& response);
    void apply(const SetWatchdogProgressResponse& response);
    void apply(const WatchdogSetResponse& response);
    void apply(const SetWatchdogFailedResponse& response);
    void apply(const SetWatchdogFinishedResponse& response);
    void apply(const ChangeIpAddressFinishedResponse& response);
    void apply(const ChangeIpAddressFailedResponse& response);
    void apply(const UploadCfgFinishedResponse& response);
    void apply(const DffClosedResponse& response);
    void apply(const DffErrorResponse& response);
    void apply(const CloseAllDffsFinishedResponse& response);
    void handleVumoStudioMessage(const link::VumoStudioResponse& message);

    ControllerContext context_;
    VumoState& state_;
    ErrorDialog showErrorDialog_;
    Inbox inbox_;
    FunctionTestMonitor functionTests_;
    Port<link::VumoStudioRequest> linkPort_;
    Port<VumoLoopRequest> loopSendPort_;
    std::optional<VumoConnectionConfig> connectionConfig_;
    /// When the central unit's bus status and configuration were last read, which the card tells once they cannot be
    /// read again.
    TimeStamp busStatusReadTime_;
    TimeStamp vr2ConfigReadTime_;
    TimeStamp typeReadTime_;
    RequestId lastRequestId_ = 0;
    std::map<RequestId, Answer> pendingRequests_;
    std::map<RequestId, AddressChangeAnswer> pendingAddressChanges_;
};

} // namespace vumo::field
