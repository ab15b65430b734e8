#pragma once

#include <variant>
#include <vector>

#include "fieldapp/app/dff/dff_types.hpp"
#include "fieldapp/app/vumo/messages/port.hpp"
#include "fieldapp/app/vumo/messages/requests.hpp"
#include "fieldapp/app/vumo/records/central_unit_info.hpp"
#include "fieldapp/app/vumo/records/seq_addr_info.hpp"
#include "fieldapp/app/vumo_studio/vumo_studio_messages.hpp"
#include "fieldapp/bus_client/types/identification.hpp"

/// What the bus worker tells the controller.
namespace vumo::field {

/// The first message of a bus worker that has connected.
struct Handshake {
    Port<VumoLoopRequest> requestPort;
    /// To be passed on to the workbench link, which then talks to this bus worker directly.
    Port<link::ChannelMessage> linkPort;
};

/// The last message of a bus worker that met an error of its own.
struct VumoLoopError : WorkerError {};

/// The last message of every other bus worker.
struct DisconnectedResponse {
    /// Set when connecting or reconnecting failed.
    std::optional<ConnectionFailure> reason;
};

struct CentralUnitInfoResponse {
    CentralUnitInfo centralUnitInfo;
    /// The central unit's bus address is being searched for; another response follows.
    bool isScanning = false;
};

struct CentralUnitStatusResponse {
    /// Empty when the poll could not read the bus status.
    std::map<CentralUnitField, bool> fields;
};

struct Vr2ConfigUpdateResponse {
    /// None when the head could not be read or holds no configuration.
    std::optional<Vr2Config> vr2Config;
};

struct SearchResultFoundResponse {
    SearchResult searchResult;
};

struct SearchResultNotFoundResponse {
    ModuleIdentifier moduleIdentifier;
};

struct FinishedSearchingResponse {
    /// Set when the search ended because the way to the bus was lost, or the bus carried no answer.
    std::optional<ConnectionFailure> failure;
    /// With a failure: the first address at which a module may have gone unheard. The line was known to carry
    /// answers up to the one before.
    std::optional<Address> blindFrom;
    /// With a failure that became known only once the last address had been asked.
    bool reachedEnd = false;
};

struct EnquiryResponse {
    BusResult<ExtendedTypeEnquiryParts> result;
    SearchResultId searchResultId;
};

struct ReadParameterFieldResponse {
    SearchResultId searchResultId;
    ParameterField parameterField;
    BusResult<std::string> value;
    /// The type by whose rule the value was read, where one was presumed.
    std::optional<VumoDeviceType> readAs = std::nullopt;
};

struct StatusBitUpdateResponse {
    SearchResultId searchResultId;
    StatusBits statusBits;
    /// Only these can end a function test: any other reading may be from before the module reported its start.
    bool answersFunctionTestPoll = false;
    /// Read by a refresh, after its type enquiry.
    bool answersRefresh = false;
};

/// One module answers alone at the address of a double-addressed row.
struct AnsweredAloneResponse {
    SearchResultId searchResultId;
};

/// A module answers the type enquiry at the address of a row whose type enquiry failed.
struct AnsweredEnquiryResponse {
    SearchResultId searchResultId;
};

struct FunctionTestStatusFinishedResponse {};

/// The worker is done with starting a module's test: none when it started, or when the request was dropped with the
/// rows.
struct FunctionTestStartResponse {
    RequestId request = 0;
    SearchResultId searchResultId;
    std::optional<FunctionTestError> error;
    /// A module of another type than the row's answered at the row's address, so that nothing was written.
    std::optional<VumoDeviceType> otherType;
};

struct FinishedStartingGlobalFunctionTestResponse {};

struct StoppedIdentifyingResponse {
    SearchResultId searchResultId;
    /// A module of another type than the row's answered at the row's address, so that nothing was written.
    std::optional<VumoDeviceType> otherType;
};

struct ModuleAddressedResponse {
    SeqAddrInfo info;
};

/// What now answers at an address that sequential addressing gave out earlier.
struct SeqAddrSearchResponse {
    ModuleIdentifier moduleIdentifier;
    BusResult<DeviceRecord> result;
};

/// A repeated confirmation changed what a module that sequential addressing gave an address is known to hold, as
/// `SeqAddrInfo::unconfirmed` says it.
struct SeqAddrConfirmationResponse {
    Address address;
    std::optional<VumoCommunicationError> unconfirmed;
};

/// Sequential addressing passed over an address, since a module already answers there.
struct SeqAddrSkippedResponse {
    Address address;
};

/// Sequential addressing could not ask whether its address is free, since the bus carried no telegram: the error
/// (`silent` when nothing answers on a serial line that answered before), or none once it carries them again.
struct SeqAddrBusFaultResponse {
    std::optional<VumoCommunicationError> fault;
};

struct SeqAddrFinishedResponse {};

struct ModuleExistsResponse {
    RequestId request = 0;
    BusResult<bool> result;
};

struct ModifyAddressResponse {
    RequestId request = 0;
    /// Where the module is now; after an error that may be neither its old nor its new address.
    ModuleIdentifier moduleIdentifier;
    SearchResultId searchResultId;
    std::optional<VumoCommunicationError> error;
    /// False when after an error the module answered nowhere: `moduleIdentifier` is then where the last confirmed
    /// write put it.
    bool isAnswering = true;
    /// When it answered nowhere: the failure that kept it from being asked where it may be, if there was one; it is
    /// then not known whether it answers.
    std::optional<VumoCommunicationError> unasked;
    /// The words that the module was sent and holds otherwise, for the next change to write.
    MeantWords meantWords;
    /// Where the module was when the change began, so that what is known of it moves along.
    Address startedAt;
    /// Over a serial adapter: after a silence nothing answered on the line either, as on a shorted bus, so that the
    /// silence says nothing of the module.
    bool lineSilent = false;
    /// A module of another type than the row's answered at the row's address, so that nothing was written: the
    /// row's type decides how a module is moved.
    std::optional<VumoDeviceType> otherType;
};

struct SetDamperFunctionResponse {
    RequestId request = 0;
    BusResult<bool> result;
    /// A module of another type than the row's answered at the row's address, so that nothing was written.
    std::optional<VumoDeviceType> otherType;
    Address module;
};

/// What a function test or a detector reset of one module found its command word to hold, once read back. Sent before
/// the end of the command that found it.
struct CommandsNotKeptResponse {
    /// The modules that hold other commands than they were sent.
    std::vector<CommandsNotKept> found;
    /// The words read back, which tell whether a module found earlier holds its commands as sent again.
    std::vector<CommandWordRead> checked;
};

/// The module's smoke detector was reset, where it had seen smoke, unless `notReset` says otherwise.
struct ResetSmokeDetectorResponse {
    RequestId request = 0;
    std::optional<DetectorNotReset> notReset;
    Address module;
    /// A module of another type than the row's answered at the row's address, so that nothing was written.
    std::optional<VumoDeviceType> otherType;
};

/// The module was told to stop the identifying that its button started.
struct StoppedReversedIdentifyingResponse {
    RequestId request = 0;
    /// True when the module answered with the flag clear.
    BusResult<bool> hasStopped = true;
    Address module;
    /// A module of another type than the row's answered at the row's address, so that nothing was written.
    std::optional<VumoDeviceType> otherType;
};

struct ResetDetectorsProgressResponse {
    double progress = 0;
};

struct FinishedResettingDetectorsResponse {
    /// All three in the order of the walk. Every address is walked, so that a detector not named has been reset.
    std::vector<DetectorNotReset> notReset;
    std::vector<CommandsNotKept> notKept;
    /// The command words read back after the resets, as in `CommandsNotKeptResponse`.
    std::vector<CommandWordRead> commandWords;
};

struct SetWatchdogProgressResponse {
    double progress = 0;
    int modulesSet = 0;
};

struct WatchdogSetResponse {
    Address address;
    /// The value of the watchdog field, in the device type's own unit.
    BusResult<int> result;
    VumoDeviceType deviceType;
};

struct SetWatchdogFailedResponse {
    WatchdogFailure failure;
};

struct SetWatchdogFinishedResponse {};

struct ChangeIpAddressFinishedResponse {
    std::string ipAddress;
};

struct ChangeIpAddressFailedResponse {
    ChangeIpAddressError error;
    /// Set when the central unit did take the new address.
    std::optional<std::string> ipAddress;
    /// What the central unit holds after a write that failed, where it could be read.
    std::optional<std::string> storedIpAddress;
};

struct UploadCfgFinishedResponse {};

struct DffClosedResponse {
    DffId dffId;
};

struct DffErrorResponse {
    DffError error;
    DffId dffId;
    /// The form that was looked for in vain.
    std::optional<DffParts> dffParts;
};

struct CloseAllDffsFinishedResponse {};

using VumoLoopResponse =
    std::variant<Handshake, VumoLoopError, DisconnectedResponse, CentralUnitInfoResponse, CentralUnitStatusResponse,
                 Vr2ConfigUpdateResponse, SearchResultFoundResponse, SearchResultNotFoundResponse,
                 FinishedSearchingResponse, EnquiryResponse, ReadParameterFieldResponse, StatusBitUpdateResponse,
                 AnsweredAloneResponse, AnsweredEnquiryResponse, FunctionTestStatusFinishedResponse,
                 FunctionTestStartResponse, FinishedStartingGlobalFunctionTestResponse, StoppedIdentifyingResponse,
                 ModuleAddressedResponse, SeqAddrSearchResponse, SeqAddrConfirmationResponse, SeqAddrSkippedResponse,
                 SeqAddrBusFaultResponse, SeqAddrFinishedResponse, ModuleExistsResponse, ModifyAddressResponse,
                 SetDamperFunctionResponse, CommandsNotKeptResponse, ResetSmokeDetectorResponse,
                 StoppedReversedIdentifyingResponse, ResetDetectorsProgressResponse, FinishedResettingDetectorsResponse,
                 SetWatchdogProgressResponse, WatchdogSetResponse, SetWatchdogFailedResponse,
                 SetWatchdogFinishedResponse, ChangeIpAddressFinishedResponse, ChangeIpAddressFailedResponse,
                 UploadCfgFinishedResponse, DffClosedResponse, DffErrorResponse, CloseAllDffsFinishedResponse>;

/// What a bus worker is started with.
struct VumoLoopConfig {
    Port<VumoLoopResponse> replyPort;
    VumoConnectionConfig connectionConfig;
    ServerInfo server;
    /// The stations at which the central unit is looked for when it does not tell its own.
    std::vector<int> centralVumoAddrScanOrder;
};

} // namespace vumo::field
