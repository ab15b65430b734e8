#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "fieldapp/app/dff/dff_types.hpp"
#include "fieldapp/app/state_management/clock.hpp"
#include "fieldapp/app/state_management/observable.hpp"
#include "fieldapp/app/vumo/records/central_unit_info.hpp"
#include "fieldapp/app/vumo/records/meant_word.hpp"
#include "fieldapp/app/vumo/records/seq_addr_info.hpp"
#include "fieldapp/app/vumo/records/targets.hpp"

namespace vumo::field {

class Preferences;

/// Which status-flag columns are shown.
enum class StatusBitMode {
    /// None, and the modules' status is not polled; double-addressed rows still are asked after.
    disabled,
    /// Those that some module reports set. Stored as "auto".
    automatic,
    all,
};

/// Everything that the bus and the workbench have reported. The controller is its only writer; screens hold it as
/// `const`. Operations on an unknown row, or on a double-addressed one where a module is needed, change nothing.
///
/// Every change is announced when it is complete: first by the signal of the row that it concerns, if any, then by
/// `globalChanged` unless it stays within that row, and last by `changed`.
class VumoState : public Observable {
    Q_OBJECT

public:
    /// None removes the entry.
    using ParamFieldsUpdate = std::map<ParameterField, std::optional<BusResult<std::string>>>;

    VumoState(Preferences& preferences, const Clock& clock);

    /// Whether bus commands must wait: there is no connection, or something has the bus to itself.
    bool isBlocked() const;
    /// Whether a command runs that the application must not end in the middle of: one that writes to the units, or
    /// whose outcome the window has still to show.
    bool isRunningCommand() const;

    // The connection

    VumoConnectionStatus connectionStatus() const { return session_.connectionStatus; }
    const std::optional<ConnectionFailure>& connectionError() const { return session_.connectionError; }

    void setConnectionStatus(VumoConnectionStatus status) { setOnChange(session_.connectionStatus, status); }
    /// Sets the status `error` together with its reason.
    void setConnectionError(ConnectionFailure failure);
    /// Forgets all that belongs to the connection.
    void onDisconnect();

    // The central unit

    const std::optional<CentralUnitInfo>& centralUnitInfo() const { return session_.centralUnitInfo; }
    bool hasReadCentralUnitInfo() const { return session_.centralUnitInfo.has_value(); }
    bool isScanningCentralUnitVumoAddr() const { return session_.isScanningCentralUnitVumoAddr; }
    bool isChangingIpAddress() const { return session_.isChangingIpAddress; }
    std::optional<TimeStamp> changeIpAddressSuccessTime() const { return changeIpAddressSuccessTime_; }
    std::optional<ChangeIpAddressError> changeIpAddressError() const { return changeIpAddressError_.value; }
    std::optional<TimeStamp> changeIpAddressErrorTime() const { return changeIpAddressError_.time; }
    /// Where the failed change has left the central unit to listen after its next restart, when that is not where it
    /// is reached now.
    const std::optional<std::string>& ipAddressLeftStored() const { return ipAddressLeftStored_; }

    struct CentralUnitUpdate {
        std::map<CentralUnitField, std::string> stringFields;
        std::map<CentralUnitField, bool> boolFields;
        std::optional<Vr2Config> vr2Config;
        std::optional<std::string> storedIpAddress;
    };

    void setCentralUnitInfo(CentralUnitInfo info);
    /// Merges what is given into the held information, if there is any. Bus status flags, or a configuration, that are
    /// given are read now, and so no longer kept from an earlier read.
    void updateCentralUnitInfo(CentralUnitUpdate update);
    /// Keeps the bus status, or the configuration, as read at `readTime`, once a read could not give it again.
    void keepCentralUnitBoolFields(TimeStamp readTime);
    void keepCentralUnitVr2Config(TimeStamp readTime);
    void setIsScanningCentralUnitVumoAddr(bool value) { setOnChange(session_.isScanningCentralUnitVumoAddr, value); }
    void setIsChangingIpAddress(bool value) { setOnChange(session_.isChangingIpAddress, value); }
    void stampChangeIpAddressSuccess() { setOnChange(changeIpAddressSuccessTime_, clock_.now()); }
    void setChangeIpAddressError(ChangeIpAddressError error, std::optional<std::string> leftStored = std::nullopt) {
        ipAddressLeftStored_ = std::move(leftStored);
        report(changeIpAddressError_, error);
    }

    // The search

    ProcessStatus searchingStatus() const { return session_.searchingStatus; }
    const std::optional<ModuleIdentifier>& searchingAt() const { return searchingAt_; }
    /// Why a search was cut short. The connection itself stays open, and the results found so far stay.
    std::optional<ConnectionFailure> searchError() const { return session_.searchError.value; }
    std::optional<TimeStamp> searchErrorTime() const { return session_.searchError.time; }
    /// Why the last search that ended was cut short, or none when it went to its end.
    const std::optional<ConnectionFailure>& lastSearchFailure() const { return session_.lastSearchFailure; }
    /// Of that search: the first address at which a module may have gone unheard, and whether the search had asked its
    /// last address before its failure was known, so that it did not stop.
    const std::optional<Address>& lastSearchBlindFrom() const { return session_.lastSearchBlindFrom; }
    bool lastSearchReachedEnd() const { return session_.lastSearchReachedEnd; }

    void setSearchingStatus(ProcessStatus status) { setOnChange(session_.searchingStatus, status); }
    void setSearchingAt(const std::optional<ModuleIdentifier>& module) { setOnChange(searchingAt_, module); }
    void setSearchError(ConnectionFailure failure) { report(session_.searchError, failure); }
    void setLastSearchFailure(const std::optional<ConnectionFailure>& failure,
                              std::optional<Address> blindFrom = std::nullopt, bool reachedEnd = false) {
        if (failure != session_.lastSearchFailure || blindFrom != session_.lastSearchBlindFrom ||
            reachedEnd != session_.lastSearchReachedEnd) {
            session_.lastSearchFailure = failure;
            session_.lastSearchBlindFrom = blindFrom;
            session_.lastSearchReachedEnd = reachedEnd;
            notify();
        }
    }

    // Its results

    /// In address order.
    const std::vector<SearchResultId>& defaultSearchResultsOrder() const { return search_.order; }
    std::size_t searchResultsLength() const { return search_.results.size(); }
    /// Null for an unknown id. The pointers hold until the next change.
    const SearchResult* getSearchResult(SearchResultId id) const;
    const FoundSearchResult* getFoundSearchResult(SearchResultId id) const;
    /// The earliest result at that address.
    std::optional<SearchResultId> getSearchResultIdFromAddress(Address address) const;
    bool hasResultWithAddress(Address address) const { return getSearchResultIdFromAddress(address).has_value(); }
    /// The stations of all results, by group.
    std::map<int, std::set<int>> foundVumoAddresses() const;
    /// The words that the module answering at `address` was sent by address changes and holds otherwise, each until
    /// an echo shows it kept. They outlast a search, and move with the module.
    const MeantWords& meantWordsAt(Address address) const;

    SearchResultId addSearchResult(SearchResult result);
    void updateResultModuleIdentifier(SearchResultId id, const ModuleIdentifier& identifier);
    void updateResultStatusBits(SearchResultId id, const StatusBits& update);
    /// Forgets the flags read, as of a module that no longer answers there, and that its blink by us has just ended.
    void dropResultStatusBits(SearchResultId id);
    void updateResultParamFields(SearchResultId id, const ParamFieldsUpdate& update);
    void updateResultPlcVersion(SearchResultId id, std::optional<Version> version);
    void updateResultDeviceType(SearchResultId id, DeviceRecord device);
    /// A row that changes its kind keeps its id and its place, and loses all that was read before.
    void updateResultDoubleAddressing(SearchResultId id, bool isDoubleAddressed);
    void updateResultJustStoppedIdentifying(SearchResultId id);
    /// From the outcome of an address change of the module that was at `from` and is now at `to`: they are all the
    /// words that it holds otherwise.
    void moveMeantWords(Address from, Address to, MeantWords words);
    /// A module that has taken `address` by itself holds its own words.
    void dropMeantWords(Address address);
    void clearSearchResults();

    // Its columns

    const std::set<ParameterField>& parameterFields() const { return parameterFields_; }
    bool getParameterField(ParameterField field) const { return parameterFields_.contains(field); }
    StatusBitMode statusBitMode() const { return statusBitMode_; }
    /// The flags that have a column in the mode `automatic`.
    const std::set<PrimaryStatusBit>& statusBits() const { return search_.statusBits; }
    /// When the flag last entered or left `statusBits`; none when that was during a search.
    std::optional<TimeStamp> getStatusBitChangeTime(PrimaryStatusBit bit) const;

    void setParameterField(ParameterField field, bool enabled);
    void setStatusBitMode(StatusBitMode mode);
    void setStatusBits(std::set<PrimaryStatusBit> bits);

    // Identification and function tests

    std::optional<SearchResultId> identifyingModule() const { return search_.identifyingModule; }
    const std::set<SearchResultId>& functionTestingModules() const { return search_.functionTestingModules; }
    /// A pass over the modules under test has been asked for and has not ended.
    bool functionTestStatusRequested() const { return search_.functionTestStatusRequested; }
    std::optional<FunctionTestError> functionTestError() const { return functionTestError_.value; }
    std::optional<TimeStamp> functionTestErrorTime() const { return functionTestError_.time; }
    /// The last row's command that wrote nothing, since a module of another type answered in the row's place.
    const std::optional<OtherTypeAnswering>& otherTypeAnswering() const { return otherTypeAnswering_.value; }
    std::optional<TimeStamp> otherTypeAnsweringTime() const { return otherTypeAnswering_.time; }
    bool isStartingGlobalFunctionTest() const { return session_.isStartingGlobalFunctionTest; }
    /// Each module found holding other commands than it was sent, by a function test or a detector reset, in the order
    /// in which they were first found. A module stays until its word is read back as sent.
    const std::optional<std::vector<CommandsNotKept>>& commandsNotKept() const { return commandsNotKept_.value; }
    std::optional<TimeStamp> commandsNotKeptTime() const { return commandsNotKept_.time; }
    /// The detectors that a reset may have left as they were: those of the last reset of the whole bus, and of each
    /// module reset since whose last reset failed.
    std::optional<std::vector<DetectorNotReset>> detectorsNotReset() const { return detectorsNotReset_.value; }
    std::optional<TimeStamp> detectorsNotResetTime() const { return detectorsNotReset_.time; }

    void setIdentifyingModule(std::optional<SearchResultId> id);
    /// `isRunning` puts the module under test; the other two end the test and are kept as its outcome.
    void updateIsFunctionTesting(SearchResultId id, FunctionTestStatus status);
    /// The row's module was not tested after all: it shows no test.
    void dropFunctionTest(SearchResultId id);
    /// Nothing shows it, so nobody is notified.
    void setFunctionTestStatusRequested(bool value) { search_.functionTestStatusRequested = value; }
    void setFunctionTestError(FunctionTestError error) { report(functionTestError_, error); }
    void reportOtherTypeAnswering(const OtherTypeAnswering& found) { report(otherTypeAnswering_, found); }
    void setIsStartingGlobalFunctionTest(bool value) { setOnChange(session_.isStartingGlobalFunctionTest, value); }
    void setCommandsNotKept(std::vector<CommandsNotKept> found) { report(commandsNotKept_, std::move(found)); }
    /// A module that is `found` takes its place or is added, which is a new notice; one whose word was read back as
    /// it was sent wherever it differed leaves.
    void updateCommandsNotKept(const std::vector<CommandWordRead>& checked, const std::vector<CommandsNotKept>& found);
    /// The module that was at `from` answers at `to` now, with the commands that it holds.
    void moveCommandsNotKept(Address from, Address to);
    /// A module that has taken `address` by itself holds none of the commands of one that was there before.
    void dropCommandsNotKept(Address address);
    /// Each detector of the whole bus; none found leaves nothing to tell.
    void setDetectorsNotReset(std::vector<DetectorNotReset> found);
    /// The detector of one module, reset unless `notReset` says otherwise.
    void updateDetectorsNotReset(Address module, const std::optional<DetectorNotReset>& notReset);
    /// Another module answers at `address` than the one whose reset failed.
    void dropDetectorNotReset(Address address);

    // Commands of single modules whose answer the controller awaits: a damper function, an address change

    int commandsAwaitingAnswer() const { return session_.commandsAwaitingAnswer; }
    void setCommandsAwaitingAnswer(int count) { setOnChange(session_.commandsAwaitingAnswer, count); }

    // Sequential addressing

    ProcessStatus seqAddrStatus() const { return session_.seqAddrStatus; }
    /// Until then no new run is offered.
    std::optional<TimeStamp> seqAddrCooldownEnd() const { return session_.seqAddrCooldownEnd; }
    /// The address that the next module gets.
    Address seqAddrAddress() const { return session_.seqAddrAddress; }
    /// In address order.
    const std::vector<SeqAddrResultId>& seqAddrResultsOrder() const { return seqAddr_.order; }
    const SeqAddrInfo* getSeqAddrResult(SeqAddrResultId id) const;
    std::optional<SeqAddrResultId> getSeqAddrResultIdFromAddress(Address address) const;
    std::optional<SeqAddrResultId> lastAddedSeqAddrResultId() const { return seqAddr_.lastAdded; }
    const std::vector<Address>& seqAddrSkipped() const { return seqAddr_.skipped; }
    /// Why the bus carries none of the run's offers, or none.
    std::optional<VumoCommunicationError> seqAddrBusFault() const { return seqAddr_.busFault; }
    std::optional<MovedModule<SeqAddrResultId>> lastRemovedSeqAddrResult() const { return session_.lastRemoved; }

    void setSeqAddrStatus(ProcessStatus status);
    void setSeqAddrAddress(Address address) { setOnChange(session_.seqAddrAddress, address); }
    /// Replaces an earlier row of the same address.
    SeqAddrResultId addSeqAddrResult(const SeqAddrInfo& info);
    void updateSeqAddrResult(SeqAddrResultId id, const BusResult<DeviceRecord>& result);
    void updateSeqAddrConfirmation(SeqAddrResultId id, std::optional<VumoCommunicationError> unconfirmed);
    void removeSeqAddrResult(SeqAddrResultId id);
    void addSeqAddrSkipped(Address address);
    void setSeqAddrBusFault(std::optional<VumoCommunicationError> fault) { setOnChange(seqAddr_.busFault, fault); }
    void clearSeqAddrResults();

    // Watchdogs and detectors. The getters that begin with "set" are named after the command "Set watchdog".

    ProcessStatus settingWatchdogStatus() const { return session_.settingWatchdogStatus; }
    double setWatchdogProgress() const { return session_.setWatchdogProgress; }
    int watchdogsSet() const { return session_.watchdogsSet; }
    const std::optional<WatchdogFailure>& setWatchdogError() const { return session_.setWatchdogError; }
    bool isResettingDetectors() const { return session_.isResettingDetectors; }
    double resetDetectorsProgress() const { return session_.resetDetectorsProgress; }

    /// Starts afresh, with no progress, no module set and no error.
    void resetWatchdogRun(ProcessStatus status);
    void updateWatchdogRun(double progress, int modulesSet);
    /// The status and the error change together, so that nobody sees a failed run as finished without its error.
    void finishWatchdogRun(std::optional<WatchdogFailure> failure);
    void setIsResettingDetectors(bool value) { setOnChange(session_.isResettingDetectors, value); }
    void setResetDetectorsProgress(double value) { setOnChange(session_.resetDetectorsProgress, value); }

    // Windows of the workbench

    bool anyDffOpen() const { return !session_.dffs.empty(); }
    std::size_t openDffsCount() const { return session_.dffs.size(); }
    bool dffIsOpen(const DffTarget& target) const { return getDffId(target).has_value(); }
    std::optional<DffId> getDffId(const DffTarget& target) const;
    std::optional<DffTarget> getDffModule(DffId dffId) const;
    bool isClosingAllDffs() const { return session_.isClosingAllDffs; }
    std::optional<DffError> dffError() const { return session_.dffError.value; }
    std::optional<TimeStamp> dffErrorTime() const { return session_.dffError.time; }
    /// The form that was last looked for in vain.
    const std::optional<DffParts>& dffErrorTarget() const { return session_.dffErrorTarget; }
    bool isUploadingCfg() const { return session_.isUploadingCfg; }
    bool modbusHelperOpen() const { return modbusHelperOpen_; }
    bool smokeConfiguratorOpen() const { return smokeConfiguratorOpen_; }

    void addDff(DffId dffId, const DffTarget& target);
    void removeDff(DffId dffId);
    void setIsClosingAllDffs(bool value) { setOnChange(session_.isClosingAllDffs, value); }
    void setDffError(DffError error, std::optional<DffParts> target);
    void setIsUploadingCfg(bool value) { setOnChange(session_.isUploadingCfg, value); }
    void setModbusHelperOpen(bool value) { setOnChange(modbusHelperOpen_, value); }
    void setSmokeConfiguratorOpen(bool value) { setOnChange(smokeConfiguratorOpen_, value); }

signals:
    /// Something other than the contents of one row has changed. Unlike `changed`, it is quiet during the status poll.
    void globalChanged();

    /// Indices are places in `defaultSearchResultsOrder`: `from` before the move, `to` after it.
    void searchResultAdded(vumo::field::SearchResultId id, int index);
    void searchResultMoved(vumo::field::SearchResultId id, int from, int to);
    /// The row's result, or whether it is being identified, is under test or has its form open.
    void searchResultChanged(vumo::field::SearchResultId id);
    void searchResultsCleared();

    /// Indices are places in `seqAddrResultsOrder`.
    void seqAddrResultAdded(vumo::field::SeqAddrResultId id, int index);
    void seqAddrResultChanged(vumo::field::SeqAddrResultId id);
    void seqAddrResultRemoved(vumo::field::SeqAddrResultId id, int index);
    void seqAddrResultsCleared();

private:
    /// The time tells one occurrence from the next, so that the same error reported twice is shown twice.
    template <class Value>
    struct Event {
        std::optional<Value> value;
        std::optional<TimeStamp> time;
    };

    /// All that a new search drops.
    struct Search {
        /// Ids only grow, so this is also the order of arrival.
        std::map<SearchResultId, SearchResult> results;
        std::vector<SearchResultId> order;
        std::set<PrimaryStatusBit> statusBits;
        std::optional<SearchResultId> identifyingModule;
        std::set<SearchResultId> functionTestingModules;
        bool functionTestStatusRequested = false;
    };

    /// All that a new run of sequential addressing drops.
    struct SeqAddr {
        std::map<SeqAddrResultId, SeqAddrInfo> results;
        std::vector<SeqAddrResultId> order;
        std::optional<SeqAddrResultId> lastAdded;
        /// Addresses that were not offered, since a module already answered there. In the order met.
        std::vector<Address> skipped;
        std::optional<VumoCommunicationError> busFault;
    };

    /// The rest of what a disconnection drops.
    struct Session {
        VumoConnectionStatus connectionStatus = VumoConnectionStatus::notConnected;
        std::optional<ConnectionFailure> connectionError;
        std::optional<CentralUnitInfo> centralUnitInfo;
        bool isScanningCentralUnitVumoAddr = false;
        bool isChangingIpAddress = false;
        ProcessStatus searchingStatus = ProcessStatus::notStarted;
        Event<ConnectionFailure> searchError;
        std::optional<ConnectionFailure> lastSearchFailure;
        std::optional<Address> lastSearchBlindFrom;
        bool lastSearchReachedEnd = false;
        bool isStartingGlobalFunctionTest = false;
        ProcessStatus seqAddrStatus = ProcessStatus::notStarted;
        std::optional<TimeStamp> seqAddrCooldownEnd;
        Address seqAddrAddress{0, 1};
        std::optional<MovedModule<SeqAddrResultId>> lastRemoved;
        ProcessStatus settingWatchdogStatus = ProcessStatus::notStarted;
        double setWatchdogProgress = 0;
        int watchdogsSet = 0;
        std::optional<WatchdogFailure> setWatchdogError;
        bool isResettingDetectors = false;
        double resetDetectorsProgress = 0;
        std::map<DffId, DffTarget> dffs;
        bool isClosingAllDffs = false;
        Event<DffError> dffError;
        std::optional<DffParts> dffErrorTarget;
        bool isUploadingCfg = false;
        int commandsAwaitingAnswer = 0;
        /// By where the module answers, apart from the rows, which a search drops and which may change their kind.
        std::map<Address, MeantWords> meantWords;
    };

    template <class Value>
    void report(Event<Value>& event, Value value) {
        event = {value, clock_.now()};
        notify();
    }

    /// A new finding is a new notice; one that only leaves changes the notice that is being shown.
    template <class Finding>
    void updateFindings(Event<std::vector<Finding>>& event, std::vector<Finding> findings, bool isNew);

    void notify() override;
    void notifyRow(SearchResultId id);
    void notifyRowsAt(std::initializer_list<Address> addresses);
    void announceDffOf(const DffTarget& target);
    SearchResult* findResult(SearchResultId id);
    FoundSearchResult* findModule(SearchResultId id);
    int insertInDefaultOrder(SearchResultId id);
    int eraseSeqAddrResult(SeqAddrResultId id);

    Preferences& preferences_;
    const Clock& clock_;
    Session session_;
    Search search_;
    SeqAddr seqAddr_;

    // These outlast a connection.
    StatusBitMode statusBitMode_;
    std::set<ParameterField> parameterFields_{ParameterField::watchdog, ParameterField::moduleId};
    std::map<PrimaryStatusBit, TimeStamp> statusBitChangeTimes_;
    std::optional<ModuleIdentifier> searchingAt_;
    Event<FunctionTestError> functionTestError_;
    Event<OtherTypeAnswering> otherTypeAnswering_;
    Event<std::vector<CommandsNotKept>> commandsNotKept_;
    Event<std::vector<DetectorNotReset>> detectorsNotReset_;
    Event<ChangeIpAddressError> changeIpAddressError_;
    std::optional<std::string> ipAddressLeftStored_;
    std::optional<TimeStamp> changeIpAddressSuccessTime_;
    bool modbusHelperOpen_ = false;
    bool smokeConfiguratorOpen_ = false;
};

} // namespace vumo::field
