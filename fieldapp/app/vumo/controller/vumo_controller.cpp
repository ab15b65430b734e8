#include "fieldapp/app/vumo/controller/vumo_controller.hpp"

#include <QPointer>

#include "fieldapp/app/state_management/forms/settings_state.hpp"
#include "fieldapp/app/vumo/controller/controller_core.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {
namespace {

template <class Answer>
VumoController::Done<Answer> whileAlive(QObject* context, VumoController::Done<Answer> done) {
    return [context = QPointer(context), done = std::move(done)](Answer answer) {
        if (context) {
            done(std::move(answer));
        }
    };
}

} // namespace

VumoController::VumoController(const ControllerContext& context)
    : state_(context.state),
      core_(std::make_unique<ControllerCore>(context, [this](const char* title, const WorkerError& error) {
          emit errorOccurred(title, QString::fromStdString(error.error), QString::fromStdString(error.stackTrace));
      })) {}

VumoController::~VumoController() = default;

void VumoController::netConnect(std::string ipAddress, int port) {
    core_->connect(NetworkConnectionConfig{std::move(ipAddress), port});
}

void VumoController::serialConnect(std::string serialPort, int baudrate) {
    core_->connect(SerialConnectionConfig{std::move(serialPort), baudrate});
}

void VumoController::disconnect() {
    if (core_->isAttached()) {
        state_.setConnectionStatus(VumoConnectionStatus::disconnecting);
        core_->send(DisconnectionRequest{});
    }
}

void VumoController::onIdle() {
    if (state_.connectionStatus() == VumoConnectionStatus::connected) {
        disconnect();
    }
}

const std::optional<VumoConnectionConfig>& VumoController::connectionConfig() const {
    return core_->connectionConfig();
}

void VumoController::getSerialPorts(QObject* context, Done<Workers::SerialPorts> done) {
    core_->getSerialPorts(whileAlive(context, std::move(done)));
}

void VumoController::readCentralUnitInfo() {
    core_->send(ReadCentralUnitInfoRequest{});
}

void VumoController::refreshCentralUnitFields() {
    core_->send(RefreshCentralUnitRequest{});
}

void VumoController::changeIpAddress(std::string ipAddress) {
    if (core_->isAttached()) {
        state_.setIsChangingIpAddress(true);
        core_->send(ChangeIpAddressRequest{std::move(ipAddress)});
    }
}

void VumoController::startSearch(Address start, Address end) {
    if (!core_->isAttached()) {
        return;
    }
    state_.clearSearchResults();
    core_->send(ClearSearchResultDependantRequests{});
    core_->send(SearchRequest{.start = start,
                              .end = end,
                              .parameterFields = state_.parameterFields(),
                              .withStatusBits = state_.statusBitMode() != StatusBitMode::disabled,
                              .allGroupsEnabled = core_->settings().allGroupsEnabled()});
    state_.setSearchingStatus(ProcessStatus::ongoing);
}

void VumoController::stopSearch() {
    if (state_.searchingStatus() == ProcessStatus::ongoing) {
        state_.setSearchingStatus(ProcessStatus::stopping);
        core_->send(StopSearchRequest{});
    }
}

void VumoController::setParameterField(ParameterField field, bool enabled) {
    if (enabled == state_.getParameterField(field)) {
        return;
    }
    state_.setParameterField(field, enabled);
    if (isEnquiryField(field)) {
        return;
    }
    if (enabled) {
        core_->readParamFieldOfAllResults(field);
    } else {
        core_->send(StopReadingParamFieldRequest{field});
    }
}

void VumoController::setStatusBitMode(StatusBitMode mode) {
    if (mode == state_.statusBitMode()) {
        return;
    }
    const bool startsOrStops = (state_.statusBitMode() == StatusBitMode::disabled) != (mode == StatusBitMode::disabled);
    state_.setStatusBitMode(mode);
    if (startsOrStops) {
        core_->updateStatusBitModules();
    }
}

void VumoController::refreshSearchResultData(SearchResultId id) {
    core_->refreshSearchResultData(id);
}

void VumoController::startSeqAddr(Address start) {
    if (!core_->isAttached()) {
        return;
    }
    state_.clearSearchResults();
    core_->send(ClearSearchResultDependantRequests{});
    // What a finished search found is gone: nothing has been searched since.
    if (state_.searchingStatus() == ProcessStatus::finished) {
        state_.setSearchingStatus(ProcessStatus::notStarted);
    }
    state_.clearSeqAddrResults();
    state_.setSeqAddrStatus(ProcessStatus::ongoing);
    state_.setSeqAddrAddress(start);
    core_->send(SeqAddrRequest{start});
}

void VumoController::stopSeqAddr() {
    if (core_->isAttached()) {
        state_.setSeqAddrStatus(ProcessStatus::stopping);
        core_->send(StopSeqAddrRequest{});
    }
}

void VumoController::setSeqAddrAddress(Address address) {
    state_.setSeqAddrAddress(address);
    if (state_.seqAddrStatus() == ProcessStatus::ongoing) {
        core_->send(UpdateSeqAddrRequest{address});
    }
}

void VumoController::identify(SearchResultId id) {
    if (const auto* result = state_.getSearchResult(id)) {
        core_->send(IdentifyRequest{moduleIdentifierOf(*result), id});
        state_.setIdentifyingModule(id);
    }
}

void VumoController::stopIdentifying() {
    core_->send(StopIdentifyingRequest{});
}

void VumoController::stopReversedIdentifying(SearchResultId id) {
    if (const auto* found = state_.getFoundSearchResult(id)) {
        core_->ask(StopReversedIdentifyingRequest{found->moduleIdentifier}, [](const BusResult<bool>&) {});
        state_.updateResultStatusBits(id, {{ExtendedStatusBit::isIdentifying, false}});
    }
}

void VumoController::runFunctionTest(SearchResultId id) {
    if (const auto* found = state_.getFoundSearchResult(id)) {
        core_->ask(FunctionTestRequest{found->moduleIdentifier, id}, [](const BusResult<bool>&) {});
        core_->functionTests().start(id);
    }
}

void VumoController::resetSmokeDetector(SearchResultId id) {
    if (const auto* found = state_.getFoundSearchResult(id)) {
        core_->ask(ResetSmokeDetectorRequest{found->moduleIdentifier}, [](const BusResult<bool>&) {});
    }
}

void VumoController::setDamperFunction(SearchResultId id, DamperFunction function, QObject* context,
                                       Done<BusResult<bool>> done) {
    // A write that was not taken may still have changed the module, so its row is read again in any case.
    auto answer = [this, id, done = whileAlive(context, std::move(done))](const BusResult<bool>& wasTaken) {
        refreshSearchResultData(id);
        done(wasTaken);
    };
    if (const auto* found = state_.getFoundSearchResult(id)) {
        core_->ask(SetDamperFunctionRequest{found->moduleIdentifier, function}, std::move(answer));
    } else {
        core_->refuse(std::move(answer));
    }
}

void VumoController::modifyResultAddress(SearchResultId id, std::optional<int> groupAddress,
                                         std::optional<int> stationAddress, QObject* context,
                                         Done<AddressChangeOutcome> done) {
    const auto* result = state_.getSearchResult(id);
    const auto before = result ? moduleIdentifierOf(*result).address() : Address{};
    // The row has been moved by the time the answer comes.
    auto answer = [this, id, before, done = whileAlive(context, std::move(done))](AddressChangeOutcome outcome) {
        const auto* row = state_.getSearchResult(id);
        outcome.address = row ? moduleIdentifierOf(*row).address() : before;
        done(outcome);
    };
    if (result) {
        core_->ask(ModifyAddressRequest{.moduleIdentifier = moduleIdentifierOf(*result),
                                        .searchResultId = id,
                                        .newStationAddress = stationAddress,
                                        .newGroupAddress = groupAddress,
                                        .meantWords = state_.meantWordsAt(moduleIdentifierOf(*result).address())},
                   std::move(answer));
    } else {
        core_->refuse(std::move(answer));
    }
}

void VumoController::moduleExists(const ModuleIdentifier& module, QObject* context, Done<BusResult<bool>> done) {
    core_->ask(ModuleExistsRequest{module}, whileAlive(context, std::move(done)));
}

void VumoController::startGlobalFunctionTest() {
    if (core_->isAttached()) {
        state_.setIsStartingGlobalFunctionTest(true);
        core_->send(StartGlobalFunctionTestRequest{});
    }
}

void VumoController::resetAllDetectors() {
    if (core_->isAttached()) {
        std::vector<Address> foundDetectors;
        for (const auto id : state_.defaultSearchResultsOrder()) {
            const auto* module = state_.getFoundSearchResult(id);
            if (module != nullptr && isStatusBitCompatible(module->device.deviceType)) {
                foundDetectors.push_back(module->moduleIdentifier.address());
            }
        }
        state_.setResetDetectorsProgress(0);
        state_.setIsResettingDetectors(true);
        core_->send(ResetAllDetectorsRequest{std::move(foundDetectors)});
    }
}

void VumoController::setAllWatchdogs(int seconds) {
    if (core_->isAttached()) {
        std::vector<Address> foundDampers;
        for (const auto id : state_.defaultSearchResultsOrder()) {
            const auto* module = state_.getFoundSearchResult(id);
            if (module != nullptr && getModuleKind(module->device.deviceType) == ModuleKind::Damper) {
                foundDampers.push_back(module->moduleIdentifier.address());
            }
        }
        state_.resetWatchdogRun(ProcessStatus::ongoing);
        core_->send(SetWatchdogRequest{seconds, std::move(foundDampers)});
    }
}

void VumoController::clearSetWatchdogState() {
    state_.resetWatchdogRun(ProcessStatus::notStarted);
}

void VumoController::openSearchResultDff(SearchResultId id) {
    const auto* found = state_.getFoundSearchResult(id);
    if (!found || state_.dffIsOpen(id)) {
        return;
    }
    const auto dffId = DffId::next();
    core_->send(OpenDffRequest{.dffId = dffId,
                               .deviceType = found->device.deviceType,
                               .variant = found->device.variant,
                               .option = found->device.option,
                               .version = found->plcVersion,
                               .target = found->moduleIdentifier.address()});
    state_.addDff(dffId, id);
}

void VumoController::openCentralUnitDff() {
    const auto& info = state_.centralUnitInfo();
    if (!info || state_.dffIsOpen(CurrentCentralUnit{})) {
        return;
    }
    const auto dffId = DffId::next();
    core_->send(OpenDffRequest{.dffId = dffId, .deviceType = info->type, .target = CurrentCentralUnit{}});
    state_.addDff(dffId, CurrentCentralUnit{});
}

void VumoController::closeSearchResultDff(SearchResultId id) {
    closeDff(id);
}

void VumoController::closeCentralUnitDff() {
    closeDff(CurrentCentralUnit{});
}

void VumoController::closeDff(const DffTarget& target) {
    if (const auto dffId = state_.getDffId(target)) {
        core_->send(CloseDffRequest{*dffId});
    }
}

void VumoController::closeDffs() {
    if (core_->isAttached()) {
        state_.setIsClosingAllDffs(true);
        core_->send(CloseAllDffsRequest{});
    }
}

void VumoController::uploadCfg(std::filesystem::path path, UnitTarget target) {
    if (core_->isAttached()) {
        state_.setIsUploadingCfg(true);
        core_->send(UploadCfgRequest{target, std::move(path)});
    }
}

void VumoController::openSmokeConfigurator() {
    if (state_.smokeConfiguratorOpen()) {
        return;
    }
    link::OpenSmokeConfiguratorRequest request;
    const auto& info = state_.centralUnitInfo();
    const auto& config = connectionConfig();
    if (info && info->type == KnownDeviceType::vr2 && config && isNetwork(*config)) {
        request.connection = std::get<NetworkConnectionConfig>(*config);
    }
    core_->sendToLink(std::move(request));
    state_.setSmokeConfiguratorOpen(true);
}

void VumoController::openModbusHelper() {
    if (!state_.modbusHelperOpen()) {
        core_->sendToLink(link::OpenModbusHelperRequest{});
        state_.setModbusHelperOpen(true);
    }
}

} // namespace vumo::field
