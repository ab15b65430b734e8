// The rows of `VumoState`: search results and the results of sequential addressing.

#include <algorithm>

#include "fieldapp/app/state_management/vumo_state.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::seconds seqAddrCooldown{5};

/// Returns the index that the id had.
template <class Id>
int eraseFromOrder(std::vector<Id>& order, Id id) {
    const auto next = order.erase(std::ranges::find(order, id));
    return static_cast<int>(next - order.begin());
}

/// Returns the index that the id got.
template <class Id>
int insertInOrder(std::vector<Id>& order, typename std::vector<Id>::const_iterator place, Id id) {
    const auto inserted = order.insert(place, id);
    return static_cast<int>(inserted - order.begin());
}

} // namespace

const SearchResult* VumoState::getSearchResult(SearchResultId id) const {
    const auto entry = search_.results.find(id);
    return entry != search_.results.end() ? &entry->second : nullptr;
}

const FoundSearchResult* VumoState::getFoundSearchResult(SearchResultId id) const {
    return std::get_if<FoundSearchResult>(getSearchResult(id));
}

SearchResult* VumoState::findResult(SearchResultId id) {
    return const_cast<SearchResult*>(getSearchResult(id));
}

FoundSearchResult* VumoState::findModule(SearchResultId id) {
    return std::get_if<FoundSearchResult>(findResult(id));
}

std::optional<SearchResultId> VumoState::getSearchResultIdFromAddress(Address address) const {
    for (const auto& [id, result] : search_.results) {
        if (moduleIdentifierOf(result).address() == address) {
            return id;
        }
    }
    return std::nullopt;
}

std::map<int, std::set<int>> VumoState::foundVumoAddresses() const {
    std::map<int, std::set<int>> stationsByGroup;
    for (const auto& [id, result] : search_.results) {
        const auto address = moduleIdentifierOf(result).address();
        stationsByGroup[address.group].insert(address.station);
    }
    return stationsByGroup;
}

void VumoState::notifyRow(SearchResultId id) {
    emit searchResultChanged(id);
    emit changed();
}

int VumoState::insertInDefaultOrder(SearchResultId id) {
    const auto addressOf = [this](SearchResultId row) { return moduleIdentifierOf(search_.results.at(row)).address(); };
    auto& order = search_.order;
    const auto address = addressOf(id);
    auto place = std::ranges::upper_bound(order, address, {}, addressOf);
    // A row goes behind its equals, except at the top of a list that continues with other addresses.
    if (place != order.end() && address == addressOf(order.front())) {
        place = order.begin();
    }
    return insertInOrder(order, place, id);
}

SearchResultId VumoState::addSearchResult(SearchResult result) {
    const auto id = SearchResultId::next();
    search_.results.emplace(id, std::move(result));
    emit searchResultAdded(id, insertInDefaultOrder(id));
    notify();
    return id;
}

void VumoState::updateResultModuleIdentifier(SearchResultId id, const ModuleIdentifier& identifier) {
    auto* result = findResult(id);
    if (!result) {
        return;
    }
    const auto old = moduleIdentifierOf(*result);
    if (old == identifier && old.presumedDevice == identifier.presumedDevice) {
        return;
    }
    std::visit([&](auto& kind) { kind.moduleIdentifier = identifier; }, *result);
    if (old.address() != identifier.address()) {
        const int from = eraseFromOrder(search_.order, id);
        const int to = insertInDefaultOrder(id);
        if (from != to) {
            emit searchResultMoved(id, from, to);
        }
    }
    emit searchResultChanged(id);
    notify();
}

void VumoState::updateResultStatusBits(SearchResultId id, const StatusBits& update) {
    auto* module = findModule(id);
    if (!module) {
        return;
    }
    for (const auto& [bit, value] : update) {
        module->statusBits.insert_or_assign(bit, value);
    }
    module->statusBitsUpdateTime = clock_.now();
    const auto identifying = update.find(ExtendedStatusBit::isIdentifying);
    if (identifying != update.end() && identifying->second == false) {
        module->justStoppedIdentifying = false;
    }
    notifyRow(id);
}

void VumoState::dropResultStatusBits(SearchResultId id) {
    auto* module = findModule(id);
    if (!module || (module->statusBits.empty() && !module->statusBitsUpdateTime && !module->justStoppedIdentifying)) {
        return;
    }
    module->statusBits.clear();
    module->statusBitsUpdateTime.reset();
    module->justStoppedIdentifying = false;
    notifyRow(id);
}

void VumoState::updateResultParamFields(SearchResultId id, const ParamFieldsUpdate& update) {
    auto* module = findModule(id);
    if (!module) {
        return;
    }
    const auto now = clock_.now();
    for (const auto& [field, value] : update) {
        if (value) {
            module->paramFields.insert_or_assign(field, *value);
        } else {
            module->paramFields.erase(field);
        }
        module->paramFieldUpdateTimes[field] = now;
    }
    notifyRow(id);
}

void VumoState::updateResultPlcVersion(SearchResultId id, std::optional<Version> version) {
    if (auto* module = findModule(id); module && module->plcVersion != version) {
        module->plcVersion = version;
        notifyRow(id);
    }
}

void VumoState::updateResultDeviceType(SearchResultId id, DeviceRecord device) {
    if (auto* module = findModule(id)) {
        module->device = std::move(device);
        module->deviceUpdateTime = clock_.now();
        notifyRow(id);
    }
}

void VumoState::updateResultDoubleAddressing(SearchResultId id, bool isDoubleAddressed) {
    auto* result = findResult(id);
    if (!result || (!isDoubleAddressed && std::holds_alternative<FoundSearchResult>(*result))) {
        return;
    }
    auto module = moduleIdentifierOf(*result);
    if (isDoubleAddressed) {
        // Which of the modules there answers next is not known: it is read by the type that it gives, as the search
        // reads it.
        module.presumedDevice.reset();
        *result = DoubleAddressedSearchResult{module, clock_.now()};
    } else {
        *result = FoundSearchResult{.moduleIdentifier = module};
    }
    // Nothing could end the test of a row that no longer stands for the module that was tested.
    search_.functionTestingModules.erase(id);
    emit searchResultChanged(id);
    notify();
}

void VumoState::updateResultJustStoppedIdentifying(SearchResultId id) {
    if (auto* module = findModule(id); module && !module->justStoppedIdentifying) {
        module->justStoppedIdentifying = true;
        notifyRow(id);
    }
}

const MeantWords& VumoState::meantWordsAt(Address address) const {
    static const MeantWords none;
    const auto words = session_.meantWords.find(address);
    return words == session_.meantWords.end() ? none : words->second;
}

void VumoState::notifyRowsAt(std::initializer_list<Address> addresses) {
    for (const auto id : search_.order) {
        if (std::ranges::find(addresses, moduleIdentifierOf(search_.results.at(id)).address()) != addresses.end()) {
            emit searchResultChanged(id);
        }
    }
    emit changed();
}

void VumoState::moveMeantWords(Address from, Address to, MeantWords words) {
    if (from == to && meantWordsAt(to) == words) {
        return;
    }
    session_.meantWords.erase(from);
    if (words.empty()) {
        session_.meantWords.erase(to);
    } else {
        session_.meantWords.insert_or_assign(to, std::move(words));
    }
    notifyRowsAt({from, to});
}

void VumoState::dropMeantWords(Address address) {
    if (session_.meantWords.erase(address) > 0) {
        notifyRowsAt({address});
    }
}

void VumoState::clearSearchResults() {
    search_ = Search();
    emit searchResultsCleared();
    notify();
}

void VumoState::setIdentifyingModule(std::optional<SearchResultId> id) {
    const auto previous = std::exchange(search_.identifyingModule, id);
    if (previous == id) {
        return;
    }
    for (const auto row : {previous, id}) {
        if (row) {
            emit searchResultChanged(*row);
        }
    }
    notify();
}

void VumoState::updateIsFunctionTesting(SearchResultId id, FunctionTestStatus status) {
    auto* module = findModule(id);
    if (!module) {
        return;
    }
    module->functionTestChangeTime = clock_.now();
    module->functionTestStatus = status;
    if (status == FunctionTestStatus::isRunning) {
        search_.functionTestingModules.insert(id);
    } else {
        search_.functionTestingModules.erase(id);
    }
    emit searchResultChanged(id);
    notify();
}

void VumoState::dropFunctionTest(SearchResultId id) {
    auto* module = findModule(id);
    if (!module) {
        return;
    }
    module->functionTestChangeTime = clock_.now();
    module->functionTestStatus.reset();
    search_.functionTestingModules.erase(id);
    emit searchResultChanged(id);
    notify();
}

const SeqAddrInfo* VumoState::getSeqAddrResult(SeqAddrResultId id) const {
    const auto entry = seqAddr_.results.find(id);
    return entry != seqAddr_.results.end() ? &entry->second : nullptr;
}

std::optional<SeqAddrResultId> VumoState::getSeqAddrResultIdFromAddress(Address address) const {
    for (const auto& [id, info] : seqAddr_.results) {
        if (info.address() == address) {
            return id;
        }
    }
    return std::nullopt;
}

void VumoState::setSeqAddrStatus(ProcessStatus status) {
    if (status == ProcessStatus::finished && status != seqAddrStatus()) {
        session_.seqAddrCooldownEnd = clock_.now() + seqAddrCooldown;
    }
    setOnChange(session_.seqAddrStatus, status);
}

int VumoState::eraseSeqAddrResult(SeqAddrResultId id) {
    seqAddr_.results.erase(id);
    return eraseFromOrder(seqAddr_.order, id);
}

SeqAddrResultId VumoState::addSeqAddrResult(const SeqAddrInfo& info) {
    if (const auto earlier = getSeqAddrResultIdFromAddress(info.address())) {
        emit seqAddrResultRemoved(*earlier, eraseSeqAddrResult(*earlier));
    }
    const auto addressOf = [this](SeqAddrResultId row) { return seqAddr_.results.at(row).address(); };
    const auto place = std::ranges::upper_bound(seqAddr_.order, info.address(), {}, addressOf);
    const auto id = SeqAddrResultId::next();
    seqAddr_.results.emplace(id, info);
    seqAddr_.lastAdded = id;
    emit seqAddrResultAdded(id, insertInOrder(seqAddr_.order, place, id));
    notify();
    return id;
}

void VumoState::updateSeqAddrResult(SeqAddrResultId id, const BusResult<DeviceRecord>& result) {
    if (const auto entry = seqAddr_.results.find(id); entry != seqAddr_.results.end()) {
        entry->second = entry->second.updateWith(result, clock_.now());
        emit seqAddrResultChanged(id);
        emit changed();
    }
}

void VumoState::updateSeqAddrConfirmation(SeqAddrResultId id, std::optional<VumoCommunicationError> unconfirmed) {
    if (const auto entry = seqAddr_.results.find(id); entry != seqAddr_.results.end()) {
        entry->second.unconfirmed = unconfirmed;
        emit seqAddrResultChanged(id);
        emit changed();
    }
}

void VumoState::removeSeqAddrResult(SeqAddrResultId id) {
    if (getSeqAddrResult(id)) {
        session_.lastRemoved = {id, clock_.now()};
        emit seqAddrResultRemoved(id, eraseSeqAddrResult(id));
        notify();
    }
}

void VumoState::addSeqAddrSkipped(Address address) {
    if (std::ranges::find(seqAddr_.skipped, address) == seqAddr_.skipped.end()) {
        seqAddr_.skipped.push_back(address);
        notify();
    }
}

void VumoState::clearSeqAddrResults() {
    seqAddr_ = SeqAddr();
    emit seqAddrResultsCleared();
    notify();
}

} // namespace vumo::field
