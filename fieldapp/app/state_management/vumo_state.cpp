#include "fieldapp/app/state_management/vumo_state.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "fieldapp/app/os/preferences.hpp"

namespace vumo::field {
namespace {

constexpr std::string_view statusBitModeKey = "statusBitMode";

struct ModeName {
    StatusBitMode mode;
    std::string_view name;
};

constexpr auto modeNames = std::to_array<ModeName>({
    {StatusBitMode::disabled, "disabled"},
    {StatusBitMode::automatic, "auto"},
    {StatusBitMode::all, "all"},
});

StatusBitMode storedStatusBitMode(const Preferences& preferences) {
    const auto stored = preferences.getText(statusBitModeKey).value_or("");
    const auto entry = std::ranges::find(modeNames, stored, &ModeName::name);
    return entry != modeNames.end() ? entry->mode : StatusBitMode::all;
}

template <class Map>
void mergeInto(Map& held, const Map& update) {
    for (const auto& [key, value] : update) {
        held.insert_or_assign(key, value);
    }
}

} // namespace

VumoState::VumoState(Preferences& preferences, const Clock& clock)
    : preferences_(preferences), clock_(clock), statusBitMode_(storedStatusBitMode(preferences)) {}

bool VumoState::isBlocked() const {
    return connectionStatus() != VumoConnectionStatus::connected || anyDffOpen() || isRunning(seqAddrStatus()) ||
           isRunning(searchingStatus()) || isChangingIpAddress() || isRunning(settingWatchdogStatus()) ||
           isUploadingCfg() || isResettingDetectors() || isStartingGlobalFunctionTest();
}

bool VumoState::isRunningCommand() const {
    return isRunning(seqAddrStatus()) || isRunning(settingWatchdogStatus()) || isResettingDetectors() ||
           isStartingGlobalFunctionTest() || !functionTestingModules().empty() || isChangingIpAddress() ||
           isUploadingCfg() || commandsAwaitingAnswer() > 0;
}

void VumoState::notify() {
    emit globalChanged();
    emit changed();
}

void VumoState::setConnectionError(ConnectionFailure failure) {
    session_.connectionStatus = VumoConnectionStatus::error;
    session_.connectionError = failure;
    notify();
}

void VumoState::onDisconnect() {
    session_ = Session();
    // The rows mark the modules that hold commands that were not sent, and the next connection may be to another bus.
    commandsNotKept_ = {};
    seqAddr_ = SeqAddr();
    search_ = Search();
    emit seqAddrResultsCleared();
    emit searchResultsCleared();
    notify();
}

void VumoState::setCentralUnitInfo(CentralUnitInfo info) {
    session_.centralUnitInfo = std::move(info);
    notify();
}

void VumoState::updateCentralUnitInfo(CentralUnitUpdate update) {
    auto& info = session_.centralUnitInfo;
    if (!info) {
        return;
    }
    mergeInto(info->stringFields, update.stringFields);
    if (!update.boolFields.empty()) {
        mergeInto(info->boolFields, update.boolFields);
        info->keptBoolFieldsReadTime.reset();
    }
    if (update.vr2Config) {
        info->vr2Config = std::move(update.vr2Config);
        info->keptVr2ConfigReadTime.reset();
    }
    if (update.storedIpAddress) {
        info->storedIpAddress = std::move(update.storedIpAddress);
    }
    notify();
}

void VumoState::keepCentralUnitBoolFields(TimeStamp readTime) {
    if (auto& info = session_.centralUnitInfo; info && !info->boolFields.empty() && !info->keptBoolFieldsReadTime) {
        info->keptBoolFieldsReadTime = readTime;
        notify();
    }
}

void VumoState::keepCentralUnitVr2Config(TimeStamp readTime) {
    if (auto& info = session_.centralUnitInfo; info && info->vr2Config && !info->keptVr2ConfigReadTime) {
        info->keptVr2ConfigReadTime = readTime;
        notify();
    }
}

std::optional<TimeStamp> VumoState::getStatusBitChangeTime(PrimaryStatusBit bit) const {
    const auto entry = statusBitChangeTimes_.find(bit);
    return entry != statusBitChangeTimes_.end() ? std::optional(entry->second) : std::nullopt;
}

void VumoState::setParameterField(ParameterField field, bool enabled) {
    const bool isChanged = enabled ? parameterFields_.insert(field).second : parameterFields_.erase(field) > 0;
    if (isChanged) {
        notify();
    }
}

void VumoState::setStatusBitMode(StatusBitMode mode) {
    if (mode != statusBitMode_) {
        preferences_.setText(statusBitModeKey, std::ranges::find(modeNames, mode, &ModeName::mode)->name);
        setOnChange(statusBitMode_, mode);
    }
}

void VumoState::setStatusBits(std::set<PrimaryStatusBit> bits) {
    if (bits == search_.statusBits) {
        return;
    }
    if (isRunning(searchingStatus())) {
        statusBitChangeTimes_.clear();
    } else {
        const auto now = clock_.now();
        for (const auto bit : statusBitReadOrder) {
            if (bits.contains(bit) != search_.statusBits.contains(bit)) {
                statusBitChangeTimes_[bit] = now;
            }
        }
    }
    search_.statusBits = std::move(bits);
    notify();
}

void VumoState::resetWatchdogRun(ProcessStatus status) {
    session_.settingWatchdogStatus = status;
    session_.setWatchdogProgress = 0;
    session_.setWatchdogError.reset();
    session_.watchdogsSet = 0;
    notify();
}

void VumoState::updateWatchdogRun(double progress, int modulesSet) {
    setOnChange(session_.setWatchdogProgress, progress);
    setOnChange(session_.watchdogsSet, modulesSet);
}

void VumoState::finishWatchdogRun(std::optional<WatchdogFailure> failure) {
    session_.settingWatchdogStatus = ProcessStatus::finished;
    session_.setWatchdogProgress = 0;
    session_.setWatchdogError = failure;
    notify();
}

std::optional<DffId> VumoState::getDffId(const DffTarget& target) const {
    const auto window = std::ranges::find_if(session_.dffs, [&](const auto& entry) { return entry.second == target; });
    return window != session_.dffs.end() ? std::optional(window->first) : std::nullopt;
}

std::optional<DffTarget> VumoState::getDffModule(DffId dffId) const {
    const auto window = session_.dffs.find(dffId);
    return window != session_.dffs.end() ? std::optional(window->second) : std::nullopt;
}

void VumoState::addDff(DffId dffId, const DffTarget& target) {
    session_.dffs.insert_or_assign(dffId, target);
    announceDffOf(target);
}

void VumoState::removeDff(DffId dffId) {
    if (const auto window = session_.dffs.extract(dffId)) {
        announceDffOf(window.mapped());
    }
}

void VumoState::announceDffOf(const DffTarget& target) {
    if (const auto* row = std::get_if<SearchResultId>(&target); row && getSearchResult(*row)) {
        emit searchResultChanged(*row);
    }
    notify();
}

void VumoState::setDffError(DffError error, std::optional<DffParts> target) {
    session_.dffErrorTarget = std::move(target);
    report(session_.dffError, error);
}

template <class Finding>
void VumoState::updateFindings(Event<std::vector<Finding>>& event, std::vector<Finding> findings, bool isNew) {
    if (isNew) {
        report(event, std::move(findings));
        return;
    }
    auto left = findings.empty() ? std::nullopt : std::optional(std::move(findings));
    if (left != event.value) {
        event.value = std::move(left);
        notify();
    }
}

namespace {

/// Takes the place of the finding of the same module, or is added after the others.
template <class Finding>
void putFinding(std::vector<Finding>& findings, const Finding& finding) {
    if (auto same = std::ranges::find(findings, finding.module, &Finding::module); same != findings.end()) {
        *same = finding;
    } else {
        findings.push_back(finding);
    }
}

} // namespace

void VumoState::updateCommandsNotKept(const std::vector<CommandWordRead>& checked,
                                      const std::vector<CommandsNotKept>& found) {
    auto findings = commandsNotKept_.value.value_or(std::vector<CommandsNotKept>{});
    std::erase_if(findings, [&](const CommandsNotKept& finding) {
        const auto read = std::ranges::find(checked, finding.module, &CommandWordRead::module);
        return read != checked.end() && finding.isMendedIn(read->held);
    });
    for (const auto& finding : found) {
        putFinding(findings, finding);
    }
    updateFindings(commandsNotKept_, std::move(findings), !found.empty());
}

void VumoState::moveCommandsNotKept(Address from, Address to) {
    if (from == to || !commandsNotKept_.value) {
        return;
    }
    auto findings = *commandsNotKept_.value;
    // A module moves only to where none answers, so what was found there was of one that has gone.
    std::erase_if(findings, [&](const CommandsNotKept& finding) { return finding.module == to; });
    for (auto& finding : findings) {
        if (finding.module == from) {
            finding.module = to;
        }
    }
    updateFindings(commandsNotKept_, std::move(findings), false);
    notifyRowsAt({from, to});
}

void VumoState::dropCommandsNotKept(Address address) {
    if (!commandsNotKept_.value) {
        return;
    }
    auto findings = *commandsNotKept_.value;
    if (std::erase_if(findings, [&](const CommandsNotKept& finding) { return finding.module == address; }) > 0) {
        updateFindings(commandsNotKept_, std::move(findings), false);
        notifyRowsAt({address});
    }
}

void VumoState::setDetectorsNotReset(std::vector<DetectorNotReset> found) {
    if (!found.empty()) {
        report(detectorsNotReset_, std::move(found));
    } else if (detectorsNotReset_.value) {
        detectorsNotReset_.value.reset();
        notify();
    }
}

void VumoState::updateDetectorsNotReset(Address module, const std::optional<DetectorNotReset>& notReset) {
    auto findings = detectorsNotReset_.value.value_or(std::vector<DetectorNotReset>{});
    if (notReset) {
        putFinding(findings, *notReset);
    } else {
        std::erase_if(findings, [&](const DetectorNotReset& finding) { return finding.module == module; });
    }
    updateFindings(detectorsNotReset_, std::move(findings), notReset.has_value());
}

void VumoState::dropDetectorNotReset(Address address) {
    const auto& found = detectorsNotReset_.value;
    if (found && std::ranges::find(*found, address, &DetectorNotReset::module) != found->end()) {
        updateDetectorsNotReset(address, std::nullopt);
    }
}

} // namespace vumo::field
