// What the bus worker's responses do to the state.

#include <algorithm>

#include "fieldapp/app/state_management/forms/connection_form_state.hpp"
#include "fieldapp/app/state_management/scan_order_state.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/controller/controller_core.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {
namespace {

/// The smoke configurator's upload makes the central unit hand its watchdog time to the modules.
bool hasJustSentWatchdogs(const Vr2Config& before, const Vr2Config& after) {
    return after.type == Vr2ConfigType::smokeConfig && after.checksum != 0U && !after.sendingWatchdog &&
           (before.sendingWatchdog || before.checksum != after.checksum);
}

/// A module of another type, or of another serial number where both are known, answers at the row's address.
bool isAnotherModuleThan(const FoundSearchResult& row, const ExtendedTypeEnquiryParts& parts) {
    if (row.moduleIdentifier.presumedType() != parts.deviceType) {
        return true;
    }
    const auto serial = row.paramFields.find(ParameterField::serialNumber);
    return parts.serialNumber && serial != row.paramFields.end() && serial->second &&
           *serial->second != std::to_string(*parts.serialNumber);
}

bool anyModuleReports(const VumoState& state, PrimaryStatusBit bit) {
    return std::ranges::any_of(state.defaultSearchResultsOrder(), [&](SearchResultId id) {
        const auto* found = state.getFoundSearchResult(id);
        return found && readsTrue(found->statusBits, bit);
    });
}

/// Two modules that answer at once garble each other's reply, which is all that a read of them can tell of it.
bool metDoubleAddress(const StatusBits& bits) {
    return std::ranges::any_of(
        bits, [](const auto& entry) { return failedWith(entry.second, VumoCommunicationError::doubleAddressing); });
}

/// Whether no flag was read because the module did not answer at all.
bool answeredNone(const StatusBits& bits) {
    return !bits.empty() && std::ranges::all_of(bits, [](const auto& entry) {
        return failedWith(entry.second, VumoCommunicationError::silent);
    });
}

/// Whether the row is a module whose last type enquiry failed.
bool enquiryFailed(const SearchResult* row) {
    const auto* found = row ? std::get_if<FoundSearchResult>(row) : nullptr;
    return found && found->enquiryFailed();
}

} // namespace

void ControllerCore::apply(const CentralUnitInfoResponse& response) {
    const auto& ownAddress = response.centralUnitInfo.moduleIdentifier;
    if (state_.isScanningCentralUnitVumoAddr() && !response.isScanning && ownAddress) {
        context_.scanOrder.addFoundAddress(ownAddress->stationAddress);
    }
    auto info = response.centralUnitInfo;
    keepWhatWasNotReadAgain(info);
    state_.setCentralUnitInfo(std::move(info));
    state_.setIsScanningCentralUnitVumoAddr(response.isScanning);
}

void ControllerCore::keepWhatWasNotReadAgain(CentralUnitInfo& info) {
    const auto now = context_.clock.now();
    const auto& held = state_.centralUnitInfo();
    // Over the network the bus status is always read; none is a read that failed.
    if (!info.boolFields.empty()) {
        busStatusReadTime_ = now;
    } else if (held && info.isNet && !held->boolFields.empty()) {
        info.boolFields = held->boolFields;
        info.keptBoolFieldsReadTime = held->keptBoolFieldsReadTime.value_or(busStatusReadTime_);
    }
    if (info.type) {
        typeReadTime_ = now;
    } else if (held && info.isNet && held->type) {
        info.type = held->type;
        info.keptTypeReadTime = held->keptTypeReadTime.value_or(typeReadTime_);
    }
    if (info.vr2Config) {
        vr2ConfigReadTime_ = now;
    } else if (held && held->vr2Config) {
        info.vr2Config = held->vr2Config;
        info.keptVr2ConfigReadTime = held->keptVr2ConfigReadTime.value_or(vr2ConfigReadTime_);
    }
}

void ControllerCore::apply(const CentralUnitStatusResponse& response) {
    const auto& info = state_.centralUnitInfo();
    if (!info) {
        return;
    }
    if (response.fields.empty()) {
        state_.keepCentralUnitBoolFields(busStatusReadTime_);
        return;
    }
    busStatusReadTime_ = context_.clock.now();
    if (info->boolFields != response.fields || info->keptBoolFieldsReadTime) {
        state_.updateCentralUnitInfo({.boolFields = response.fields});
    }
}

void ControllerCore::apply(const Vr2ConfigUpdateResponse& response) {
    const auto& info = state_.centralUnitInfo();
    if (!info) {
        return;
    }
    // The one held stays, for the comparison below once a configuration is read again.
    if (!response.vr2Config) {
        state_.keepCentralUnitVr2Config(vr2ConfigReadTime_);
        return;
    }
    vr2ConfigReadTime_ = context_.clock.now();
    if (info->vr2Config == response.vr2Config && !info->keptVr2ConfigReadTime) {
        return;
    }
    if (info->vr2Config && hasJustSentWatchdogs(*info->vr2Config, *response.vr2Config)) {
        readParamFieldOfAllResults(ParameterField::watchdog);
    }
    state_.updateCentralUnitInfo({.vr2Config = response.vr2Config});
}

void ControllerCore::adoptIpAddress(const std::string& ipAddress) {
    if (connectionConfig_ && isNetwork(*connectionConfig_)) {
        std::get<NetworkConnectionConfig>(*connectionConfig_).ipAddress = ipAddress;
    }
    context_.connectionForm.setIpAddress(ipAddress);
    // Each octet was read back as written.
    state_.updateCentralUnitInfo(
        {.stringFields = {{CentralUnitField::ipAddress, ipAddress}}, .storedIpAddress = ipAddress});
}

void ControllerCore::apply(const ChangeIpAddressFinishedResponse& response) {
    adoptIpAddress(response.ipAddress);
    state_.stampChangeIpAddressSuccess();
    state_.setIsChangingIpAddress(false);
}

void ControllerCore::apply(const ChangeIpAddressFailedResponse& response) {
    if (response.ipAddress) {
        adoptIpAddress(*response.ipAddress);
    }
    // A failed reconnection ends the bus worker, and is shown as the connection's error.
    if (response.error == ChangeIpAddressError::reconnection) {
        state_.setIsChangingIpAddress(false);
        return;
    }
    // The unit is reached at the old address until it restarts, and the card shows beside it what the unit holds.
    // What it held before the write no longer counts, also when it cannot be read now.
    const auto* connection = connectionConfig_ ? std::get_if<NetworkConnectionConfig>(&*connectionConfig_) : nullptr;
    std::optional<std::string> leftStored;
    if (response.storedIpAddress && connection && *response.storedIpAddress != connection->ipAddress) {
        leftStored = response.storedIpAddress;
    }
    if (const auto& held = state_.centralUnitInfo()) {
        auto info = *held;
        info.storedIpAddress = response.storedIpAddress;
        state_.setCentralUnitInfo(std::move(info));
    }
    state_.setChangeIpAddressError(response.error, std::move(leftStored));
    state_.setIsChangingIpAddress(false);
}

void ControllerCore::apply(const SearchResultFoundResponse& response) {
    if (!isRunning(state_.searchingStatus())) {
        return;
    }
    state_.addSearchResult(response.searchResult);
    state_.setSearchingAt(moduleIdentifierOf(response.searchResult));
    if (const auto* found = std::get_if<FoundSearchResult>(&response.searchResult)) {
        handleStatusChange(found->statusBits);
    }
}

void ControllerCore::apply(const SearchResultNotFoundResponse& response) {
    if (isRunning(state_.searchingStatus())) {
        state_.setSearchingAt(response.moduleIdentifier);
    }
}

void ControllerCore::apply(const FinishedSearchingResponse& response) {
    updateStatusBitModules();
    // The notice reads where the search went blind from the last search's record.
    state_.setLastSearchFailure(response.failure, response.failure ? response.blindFrom : std::nullopt,
                                response.failure && response.reachedEnd);
    if (response.failure) {
        state_.setSearchError(*response.failure);
    }
    state_.setSearchingAt(std::nullopt);
    state_.setSearchingStatus(ProcessStatus::finished);
}

void ControllerCore::apply(const EnquiryResponse& response) {
    const auto& [result, id] = response;
    const auto* row = state_.getSearchResult(id);
    if (!row) {
        return;
    }
    const bool wasDoubleAddressed = std::holds_alternative<DoubleAddressedSearchResult>(*row);
    const auto typeBefore = moduleIdentifierOf(*row).presumedType();
    const bool failedBefore = enquiryFailed(row);
    const bool isDoubleAddressed = failedWith(result, VumoCommunicationError::doubleAddressing);
    if (result) {
        applyEnquiry(id, *result);
    } else if (isDoubleAddressed) {
        state_.updateResultDoubleAddressing(id, true);
    } else {
        // Where the modules that answered together no longer answer (pulled, or a free address whose reply was
        // garbled once), the row says what the bus gives now, as the row of a module that fell silent does; it is
        // asked again as such a row is, so that a module that answers there later is read.
        state_.updateResultDoubleAddressing(id, false);
        const BusResult<std::string> error = std::unexpected(result.error());
        state_.updateResultDeviceType(id, {});
        state_.updateResultPlcVersion(id, std::nullopt);
        state_.updateResultParamFields(id, {{ParameterField::serialNumber, error}, {ParameterField::fwVersion, error}});
    }
    // The flags are read by the presumed type: a module of another type that now answers there, which a refresh after
    // a silence finds, is read by its own, or no longer read when it has none. A row whose enquiry failed is asked
    // again until it answers.
    const auto* now = state_.getSearchResult(id);
    if (isDoubleAddressed != wasDoubleAddressed || enquiryFailed(now) != failedBefore ||
        (now && moduleIdentifierOf(*now).presumedType() != typeBefore)) {
        updateStatusBitModules();
    }
}

void ControllerCore::applyEnquiry(SearchResultId id, const ExtendedTypeEnquiryParts& parts) {
    // What the row showed was read of the module that answered there before: where another one answers now, by its
    // type or its serial number, its fields and flags are shown as not read until the refresh that follows reads them
    // by the new module's.
    const auto* before = state_.getFoundSearchResult(id);
    const bool isAnotherModule = before && isAnotherModuleThan(*before, parts);

    state_.updateResultDoubleAddressing(id, false);
    state_.updateResultDeviceType(id, {parts.deviceType, parts.option, parts.variant});

    VumoState::ParamFieldsUpdate fields{{ParameterField::fwVersion, parts.version.toString()},
                                        {ParameterField::serialNumber, std::nullopt}};
    if (isAnotherModule) {
        forgetModuleBefore(id, before->moduleIdentifier.presumedType() != parts.deviceType);
        for (const auto field : availableParamFields) {
            if (!isEnquiryField(field)) {
                fields[field] = std::nullopt;
            }
        }
    }
    if (parts.serialNumber) {
        fields[ParameterField::serialNumber] = std::to_string(*parts.serialNumber);
    }
    state_.updateResultParamFields(id, fields);
    state_.updateResultPlcVersion(id, parts.plcVersion);

    // A row that the search found double-addressed has no device presumed yet: it gets the one that answered.
    if (const auto* found = state_.getFoundSearchResult(id)) {
        state_.updateResultModuleIdentifier(id, found->moduleIdentifier.presuming({parts.deviceType, parts.version}));
    }
}

/// Besides its fields and flags, a row holds what its commands found of the module before, by the row or by its
/// address: none of it is the new module's.
void ControllerCore::forgetModuleBefore(SearchResultId id, bool isOtherType) {
    const auto* row = state_.getFoundSearchResult(id);
    if (!row) {
        return;
    }
    const auto address = row->moduleIdentifier.address();
    state_.dropResultStatusBits(id);
    if (row->functionTestStatus || state_.functionTestingModules().contains(id)) {
        state_.dropFunctionTest(id);
    }
    state_.dropMeantWords(address);
    state_.dropCommandsNotKept(address);
    state_.dropDetectorNotReset(address);
    // The blink goes on by the old type's word, which means another thing to another type.
    if (isOtherType && state_.identifyingModule() == id) {
        send(StopIdentifyingRequest{});
    }
}

void ControllerCore::apply(const ReadParameterFieldResponse& response) {
    if (failedWith(response.value, VumoCommunicationError::doubleAddressing)) {
        markDoubleAddressed(response.searchResultId);
        return;
    }
    // A read that was asked for before another module's type was found at the row's address went by the old type's
    // rule: the refresh that found the new type reads the field by its own.
    const auto* row = state_.getSearchResult(response.searchResultId);
    if (row && response.readAs && moduleIdentifierOf(*row).presumedType() != response.readAs) {
        return;
    }
    state_.updateResultParamFields(response.searchResultId, {{response.parameterField, response.value}});
}

/// A read that meets two modules at a found row's address marks the row, as the search would have, and the constant
/// status update then asks there as at any double-addressed row, until one module alone answers again.
void ControllerCore::markDoubleAddressed(SearchResultId id) {
    const auto* found = state_.getFoundSearchResult(id);
    if (!found) {
        return;
    }
    state_.updateResultDoubleAddressing(id, true);
    updateStatusBitModules();
}

void ControllerCore::apply(const StatusBitUpdateResponse& response) {
    const auto* row = state_.getSearchResult(response.searchResultId);
    // A reading that was under way when the results were cleared must not bring a column back.
    if (!row) {
        return;
    }
    // Its mark is cleared by the constant status update's enquiry and the refresh that follows it, not by flags: a row
    // whose refresh meets another error than a double address reads them on, and would be refreshed round and round.
    if (std::holds_alternative<DoubleAddressedSearchResult>(*row)) {
        return;
    }
    if (metDoubleAddress(response.statusBits)) {
        markDoubleAddressed(response.searchResultId);
        return;
    }
    // What the row showed of a module that fell silent was read before: the module that answers there now, which may
    // have been put in its place, is read again as a whole. So is a module whose type enquiry failed while it answers
    // its flags, which would otherwise show that failure, and no type, for as long as it answers; not on the flags
    // that the failed refresh read itself, so that it is asked once a round until it answers.
    const auto* found = std::get_if<FoundSearchResult>(row);
    const bool answersAgain =
        found && (answeredNone(found->statusBits) || (found->enquiryFailed() && !response.answersRefresh)) &&
        std::ranges::any_of(response.statusBits, [](const auto& entry) { return entry.second.has_value(); });
    state_.updateResultStatusBits(response.searchResultId, response.statusBits);
    if (answersAgain) {
        refreshSearchResultData(response.searchResultId);
    }
    functionTests_.onStatusAnswer(response.searchResultId, response.statusBits);
    if (response.answersFunctionTestPoll) {
        functionTests_.onPollAnswer(response.searchResultId, response.statusBits);
    }
    handleStatusChange(response.statusBits);
}

void ControllerCore::apply(const AnsweredEnquiryResponse& response) {
    const auto* row = state_.getSearchResult(response.searchResultId);
    if (enquiryFailed(row)) {
        refreshSearchResultData(response.searchResultId);
    }
}

void ControllerCore::apply(const AnsweredAloneResponse& response) {
    const auto* row = state_.getSearchResult(response.searchResultId);
    if (!row || !std::holds_alternative<DoubleAddressedSearchResult>(*row)) {
        return;
    }
    // The refresh's extended enquiry, whose reply tells twins of one type apart where it carries a serial number,
    // clears the mark only when one module answers it too; the row is then read by that module's type, as the search
    // reads it.
    refreshSearchResultData(response.searchResultId);
}

/// A flag's column comes as soon as one module reports the flag, and goes when none does any more.
void ControllerCore::handleStatusChange(const StatusBits& update) {
    const bool hasAnyValue = std::ranges::any_of(update, [](const auto& entry) { return entry.second.has_value(); });
    if (state_.statusBitMode() != StatusBitMode::automatic || !hasAnyValue) {
        return;
    }
    std::set<PrimaryStatusBit> shown;
    for (const auto bit : statusBitReadOrder) {
        if (readsTrue(update, bit) || (state_.statusBits().contains(bit) && anyModuleReports(state_, bit))) {
            shown.insert(bit);
        }
    }
    state_.setStatusBits(std::move(shown));
}

void ControllerCore::apply(const FunctionTestStatusFinishedResponse&) {
    state_.setFunctionTestStatusRequested(false);
}

void ControllerCore::apply(const FunctionTestStartResponse& response) {
    if (response.otherType) {
        // No test ran: the row shows none, rather than one that failed on the module now read there.
        state_.dropFunctionTest(response.searchResultId);
        noteOtherTypeAnswering(RowCommand::functionTest, response.searchResultId, *response.otherType);
    }
    if (response.error) {
        functionTests_.fail(response.searchResultId, *response.error);
    }
    // The answer says only that the start is over, whatever it came to: the monitor shows that.
    complete(response.request, true);
}

void ControllerCore::apply(const FinishedStartingGlobalFunctionTestResponse&) {
    state_.setIsStartingGlobalFunctionTest(false);
}

void ControllerCore::apply(const StoppedIdentifyingResponse& response) {
    if (response.otherType) {
        noteOtherTypeAnswering(RowCommand::identify, response.searchResultId, *response.otherType);
    }
    state_.updateResultJustStoppedIdentifying(response.searchResultId);
    if (state_.identifyingModule() == response.searchResultId) {
        state_.setIdentifyingModule(std::nullopt);
    }
}

void ControllerCore::apply(const ModuleAddressedResponse& response) {
    state_.addSeqAddrResult(response.info);
    // Whatever a module that was there before was meant to hold, or held, is not this one's.
    state_.dropMeantWords(response.info.address());
    state_.dropCommandsNotKept(response.info.address());
    state_.setSeqAddrAddress(nextSeqAddrAddress(response.info.address()).value_or(Address{0, 1}));
}

void ControllerCore::apply(const SeqAddrSearchResponse& response) {
    const auto row = state_.getSeqAddrResultIdFromAddress(response.moduleIdentifier.address());
    if (!row) {
        return;
    }
    // A module that could not be asked, as on a shorted bus, may well still answer as it did: the row keeps what it
    // answered before, and what it was found to hold of its confirmation.
    const auto couldNotAsk = [](const BusResult<DeviceRecord>& result) {
        return !result.has_value() && !isModulesAnswer(result.error());
    };
    const bool keepsWhatWasFound = couldNotAsk(response.result) && !couldNotAsk(state_.getSeqAddrResult(*row)->device);
    if (failedWith(response.result, VumoCommunicationError::silent)) {
        state_.removeSeqAddrResult(*row);
    } else if (!keepsWhatWasFound) {
        state_.updateSeqAddrResult(*row, response.result);
    }
}

void ControllerCore::apply(const SeqAddrConfirmationResponse& response) {
    if (const auto row = state_.getSeqAddrResultIdFromAddress(response.address)) {
        state_.updateSeqAddrConfirmation(*row, response.unconfirmed);
    }
}

void ControllerCore::apply(const SeqAddrSkippedResponse& response) {
    state_.addSeqAddrSkipped(response.address);
    // The picker shows the address that is offered now.
    if (state_.seqAddrAddress() == response.address) {
        state_.setSeqAddrAddress(nextSeqAddrAddress(response.address).value_or(Address{0, 1}));
    }
}

void ControllerCore::apply(const SeqAddrBusFaultResponse& response) {
    state_.setSeqAddrBusFault(response.fault);
}

void ControllerCore::apply(const SeqAddrFinishedResponse&) {
    state_.setSeqAddrBusFault(std::nullopt);
    state_.setSeqAddrStatus(ProcessStatus::finished);
}

void ControllerCore::apply(const ModuleExistsResponse& response) {
    complete(response.request, response.result);
}

void ControllerCore::apply(const SetDamperFunctionResponse& response) {
    if (response.otherType) {
        noteOtherTypeAnswering(RowCommand::damperFunction, state_.getSearchResultIdFromAddress(response.module),
                               *response.otherType);
    }
    complete(response.request, response.result);
}

void ControllerCore::apply(const CommandsNotKeptResponse& response) {
    state_.updateCommandsNotKept(response.checked, response.found);
}

// Only the ends of these two are awaited, so that an update does not cut them off.
void ControllerCore::apply(const ResetSmokeDetectorResponse& response) {
    if (response.otherType) {
        // Nothing was reset, nor found to report smoke.
        noteOtherTypeAnswering(RowCommand::detectorReset, state_.getSearchResultIdFromAddress(response.module),
                               *response.otherType);
        complete(response.request, std::unexpected(VumoCommunicationError::invalidValue));
        return;
    }
    state_.updateDetectorsNotReset(response.module, response.notReset);
    if (const auto& failure = response.notReset) {
        complete(response.request, std::unexpected(failure->error));
    } else {
        complete(response.request, true);
    }
}

void ControllerCore::apply(const StoppedReversedIdentifyingResponse& response) {
    if (response.otherType) {
        noteOtherTypeAnswering(RowCommand::stopIdentifying, state_.getSearchResultIdFromAddress(response.module),
                               *response.otherType);
    }
    complete(response.request, response.hasStopped);
}

void ControllerCore::apply(const ModifyAddressResponse& response) {
    const auto* row = state_.getSearchResult(response.searchResultId);
    const bool hasMoved = row && moduleIdentifierOf(*row) != response.moduleIdentifier;
    state_.updateResultModuleIdentifier(response.searchResultId, response.moduleIdentifier);
    state_.moveMeantWords(response.startedAt, response.moduleIdentifier.address(), response.meantWords);
    state_.moveCommandsNotKept(response.startedAt, response.moduleIdentifier.address());
    if (auto pending = pendingAddressChanges_.extract(response.request)) {
        // Where the module answers nowhere, what is said is why: its silence, or a failure to ask it.
        const auto outcome =
            response.isAnswering
                ? AddressChangeOutcome{.error = response.error,
                                       .meantWords = response.meantWords,
                                       .lineSilent = response.lineSilent,
                                       .otherType = response.otherType}
                : AddressChangeOutcome{.isAnswering = false,
                                       .error = response.unasked.value_or(VumoCommunicationError::silent),
                                       .meantWords = response.meantWords,
                                       .lineSilent = response.lineSilent};
        inbox_.post(std::bind_front(std::move(pending.mapped()), outcome));
        state_.setCommandsAwaitingAnswer(awaitedCount());
    }
    if (response.otherType) {
        // The row shows the module that answers there.
        refreshSearchResultData(response.searchResultId);
    } else if (response.isAnswering && response.error == VumoCommunicationError::doubleAddressing) {
        // Another module answers where this one went: the row is asked there until one module alone answers.
        markDoubleAddressed(response.searchResultId);
    } else if (hasMoved) {
        updateStatusBitModules();
    }
}

void ControllerCore::apply(const ResetDetectorsProgressResponse& response) {
    state_.setResetDetectorsProgress(response.progress);
}

void ControllerCore::apply(const FinishedResettingDetectorsResponse& response) {
    // The walk asks at every address, so that what it does not name has been reset.
    state_.setDetectorsNotReset(response.notReset);
    state_.updateCommandsNotKept(response.commandWords, response.notKept);
    state_.setIsResettingDetectors(false);
}

void ControllerCore::apply(const SetWatchdogProgressResponse& response) {
    state_.updateWatchdogRun(response.progress, response.modulesSet);
}

void ControllerCore::apply(const WatchdogSetResponse& response) {
    if (const auto row = state_.getSearchResultIdFromAddress(response.address)) {
        // The run asks each address for its type: where another type answers than the row shows, the row is read
        // again whole, rather than showing that module's time under the other's type.
        const auto* found = state_.getFoundSearchResult(*row);
        if (found && found->device.deviceType != response.deviceType) {
            refreshSearchResultData(*row);
            return;
        }
        const auto seconds = watchdogValueToSeconds(response.result, response.deviceType);
        state_.updateResultParamFields(*row, {{ParameterField::watchdog, seconds}});
    }
}

void ControllerCore::apply(const SetWatchdogFailedResponse& response) {
    state_.finishWatchdogRun(response.failure);
}

void ControllerCore::apply(const SetWatchdogFinishedResponse&) {
    state_.finishWatchdogRun(std::nullopt);
}

void ControllerCore::apply(const UploadCfgFinishedResponse&) {
    state_.setIsUploadingCfg(false);
}

/// Whatever the user changed in the form is read again.
void ControllerCore::apply(const DffClosedResponse& response) {
    if (const auto target = state_.getDffModule(response.dffId)) {
        if (const auto* row = std::get_if<SearchResultId>(&*target)) {
            refreshSearchResultData(*row);
        } else {
            send(RefreshCentralUnitRequest{});
        }
    }
    state_.removeDff(response.dffId);
}

void ControllerCore::apply(const DffErrorResponse& response) {
    state_.removeDff(response.dffId);
    state_.setDffError(response.error, response.dffParts);
}

void ControllerCore::apply(const CloseAllDffsFinishedResponse&) {
    state_.setIsClosingAllDffs(false);
}

} // namespace vumo::field
