#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "fieldapp/app/vumo/records/columns.hpp"
#include "fieldapp/app/vumo/records/meant_word.hpp"
#include "fieldapp/app/vumo/records/targets.hpp"

/// What the controller asks of the bus worker, most urgent first. A request that stops something ranks just above
/// it, so that it first interrupts the running operation and then removes the queued ones.
namespace vumo::field {

struct RequestTraits {
    int priority;
    /// The request refers to search results, and is dropped when those are cleared.
    bool isSearchResultDependant = false;
};

/// A module and the row that shows it.
struct ModuleRow {
    ModuleIdentifier module;
    SearchResultId row;

    bool operator==(const ModuleRow&) const = default;
};

struct DisconnectionRequest {
    static constexpr RequestTraits traits{200};
};

struct ClearSearchResultDependantRequests {
    static constexpr RequestTraits traits{150};
};

struct StartGlobalFunctionTestRequest {
    static constexpr RequestTraits traits{130};
};

struct ResetAllDetectorsRequest {
    static constexpr RequestTraits traits{130};
    /// The modules with a detector that the search found: silence at one of them is a reset that failed, where
    /// elsewhere it is an empty address.
    std::vector<Address> foundDetectors;
};

struct ChangeIpAddressRequest {
    static constexpr RequestTraits traits{120};
    std::string ipAddress;
};

struct ReadCentralUnitInfoRequest {
    static constexpr RequestTraits traits{120};
};

struct StopSearchRequest {
    static constexpr RequestTraits traits{101};
};

struct UploadCfgRequest {
    static constexpr RequestTraits traits{100};
    UnitTarget target;
    std::filesystem::path path;
};

struct SetWatchdogRequest {
    static constexpr RequestTraits traits{100};
    /// 0 removes the watchdog.
    int watchdogSeconds = 0;
    /// The damper modules that the search found, each of which must take the time.
    std::vector<Address> foundDampers;
};

struct SearchRequest {
    static constexpr RequestTraits traits{100};
    Address start;
    Address end;
    std::set<ParameterField> parameterFields;
    bool withStatusBits = false;
    bool allGroupsEnabled = false;
};

struct StopSeqAddrRequest {
    static constexpr RequestTraits traits{96};
};

struct SeqAddrRequest {
    static constexpr RequestTraits traits{95};
    /// The first address to give out.
    Address address;
};

struct UpdateSeqAddrRequest {
    static constexpr RequestTraits traits{94};
    Address address;
};

struct CloseAllDffsRequest {
    static constexpr RequestTraits traits{51, true};
};

struct SetDamperFunctionRequest {
    static constexpr RequestTraits traits{50};
    ModuleIdentifier moduleIdentifier;
    DamperFunction damperFunction;
};

struct ModifyAddressRequest {
    static constexpr RequestTraits traits{50, true};
    ModuleIdentifier moduleIdentifier;
    SearchResultId searchResultId;
    /// None keeps that part of the address.
    std::optional<int> newStationAddress;
    std::optional<int> newGroupAddress;
    /// The words that earlier changes meant to leave in the module, which stored others. Each is written again, with
    /// the new address in it, also when that address is where the module answers.
    MeantWords meantWords;
};

struct ModuleExistsRequest {
    static constexpr RequestTraits traits{50};
    ModuleIdentifier moduleIdentifier;
};

struct OpenDffRequest {
    static constexpr RequestTraits traits{50, true};
    DffId dffId;
    std::optional<VumoDeviceType> deviceType;
    std::optional<int> variant;
    std::optional<int> option;
    /// Of the module's PLC program.
    std::optional<Version> version;
    UnitTarget target;
};

struct CloseDffRequest {
    static constexpr RequestTraits traits{50, true};
    DffId dffId;
};

struct StopReadingParamFieldRequest {
    static constexpr RequestTraits traits{41, true};
    ParameterField parameterField;
};

/// Split: gives way after any module and is queued again with the rest.
struct ReadParamFieldRequest {
    static constexpr RequestTraits traits{40, true};
    ParameterField parameterField;
    std::vector<ModuleRow> modules;
};

struct StopReversedIdentifyingRequest {
    static constexpr RequestTraits traits{32, true};
    ModuleIdentifier moduleIdentifier;
};

struct StopIdentifyingRequest {
    static constexpr RequestTraits traits{31, true};
};

struct IdentifyRequest {
    static constexpr RequestTraits traits{30, true};
    ModuleIdentifier moduleIdentifier;
    SearchResultId searchResultId;
};

struct ResetSmokeDetectorRequest {
    static constexpr RequestTraits traits{23};
    ModuleIdentifier moduleIdentifier;
};

struct FunctionTestRequest {
    static constexpr RequestTraits traits{22, true};
    ModuleIdentifier moduleIdentifier;
    SearchResultId searchResultId;
};

struct RefreshCentralUnitRequest {
    static constexpr RequestTraits traits{20};
};

/// Split: the enquiry, each field and the status bits are its parts.
struct RefreshSearchResultRequest {
    static constexpr RequestTraits traits{20, true};
    ModuleIdentifier moduleIdentifier;
    std::vector<ParameterField> parameterFields;
    bool withStatusBits = false;
    SearchResultId searchResultId;
    bool runEnquiry = true;
};

/// Split: one part for each module.
struct FunctionTestStatusRequest {
    static constexpr RequestTraits traits{14, true};
    std::vector<ModuleRow> modules;
};

/// Split: one part for each entry. The reading position lies in the worker's configuration.
struct ReadVr2ConfigRequest {
    static constexpr RequestTraits traits{13};
};

struct StopStatusBitUpdatingRequest {
    static constexpr RequestTraits traits{12, true};
};

struct UpdateStatusBitUpdatingRequest {
    static constexpr RequestTraits traits{11, true};
    std::vector<ModuleRow> modules;
    std::vector<ModuleRow> doubleAddressed;
    std::vector<ModuleRow> enquiryFailed;
};

/// Reads the modules' status bits round and round whenever there is nothing else to do, asks at each
/// double-addressed row's address whether one module answers there alone now, and at each address whose type enquiry
/// failed whether a module answers it now. A round takes the lists in turn.
struct StatusBitUpdatingRequest {
    static constexpr RequestTraits traits{10, true};
    std::vector<ModuleRow> modules;
    std::vector<ModuleRow> doubleAddressed;
    std::vector<ModuleRow> enquiryFailed;
    std::size_t startIndex = 0;
    /// For each double-addressed row, how many rounds in a row one module alone has answered there.
    std::map<SearchResultId, int> roundsAnsweredAlone;
    /// And how many rounds in a row nothing has answered there.
    std::map<SearchResultId, int> roundsSilent;
};

using RequestBody =
    std::variant<DisconnectionRequest, ClearSearchResultDependantRequests, StartGlobalFunctionTestRequest,
                 ResetAllDetectorsRequest, ChangeIpAddressRequest, ReadCentralUnitInfoRequest, StopSearchRequest,
                 UploadCfgRequest, SetWatchdogRequest, SearchRequest, StopSeqAddrRequest, SeqAddrRequest,
                 UpdateSeqAddrRequest, CloseAllDffsRequest, SetDamperFunctionRequest, ModifyAddressRequest,
                 ModuleExistsRequest, OpenDffRequest, CloseDffRequest, StopReadingParamFieldRequest,
                 ReadParamFieldRequest, StopReversedIdentifyingRequest, StopIdentifyingRequest, IdentifyRequest,
                 ResetSmokeDetectorRequest, FunctionTestRequest, RefreshCentralUnitRequest, RefreshSearchResultRequest,
                 FunctionTestStatusRequest, ReadVr2ConfigRequest, StopStatusBitUpdatingRequest,
                 UpdateStatusBitUpdatingRequest, StatusBitUpdatingRequest>;

/// Counted up by the worker that makes the request. An answer names its request by this id.
using RequestId = std::int64_t;

/// A request's place in the queue.
struct RequestRank {
    int priority = 0;
    RequestId id = 0;

    /// The higher priority goes first, and within one priority the lower id.
    bool outranks(const RequestRank& other) const {
        return priority != other.priority ? priority > other.priority : id < other.id;
    }
};

struct VumoLoopRequest {
    RequestId id = 0;
    RequestBody body;

    RequestTraits traits() const {
        return std::visit([](const auto& request) { return request.traits; }, body);
    }

    RequestRank rank() const { return {traits().priority, id}; }
};

} // namespace vumo::field
