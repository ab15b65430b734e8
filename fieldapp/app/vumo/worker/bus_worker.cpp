#include "fieldapp/app/vumo/worker/bus_worker.hpp"

#include <utility>

#include "bus/io/error_text.hpp"
#include "fieldapp/app/vumo/operations/central_unit.hpp"
#include "fieldapp/app/vumo/operations/operations.hpp"
#include "fieldapp/app/vumo/operations/vr2_config_reader.hpp"
#include "fieldapp/app/vumo/worker/hand_over.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::seconds pollPause{1};
constexpr int reconnectionAttempts = 6;
/// For so long the server repeats the result of a read, a failure too, without asking the unit again.
constexpr std::chrono::milliseconds serverCacheAge{250};

std::optional<Vr2Config> copyOf(const std::shared_ptr<Vr2Config>& config) {
    return config ? std::optional(*config) : std::nullopt;
}

/// A MAC address that cannot be read tells nothing.
bool isAnotherUnit(const std::optional<std::string>& reached, const std::string& changed) {
    return reached && *reached != changed;
}

} // namespace

BusWorker::BusWorker(WorkerLoop& loop, VumoLoopConfig config, BusWorkerTiming timing)
    : loop_(loop), config_(std::move(config)), timing_(timing), server_(config_.server) {}

Async<> BusWorker::run() {
    return guarded(connectAndServe());
}

Async<> BusWorker::guarded(Async<> task) {
    VumoLoopError report;
    try {
        co_return co_await std::move(task);
    } catch (const std::exception& error) {
        report = {{bus::error_text(error), "in the worker VUMO Loop"}};
    }
    co_await end(std::move(report));
}

template <class Request>
Async<> BusWorker::serve(Turn& turn, Request request) {
    return operations::perform(turn, std::move(request));
}

Async<> BusWorker::connectAndServe() {
    if (const auto failure = co_await connect()) {
        co_await end(DisconnectedResponse{failure});
    }
    config_.replyPort(Handshake{
        .requestPort = loop_.openPort<VumoLoopRequest>([this](VumoLoopRequest request) {
            queue_.add(std::move(request));
            wakeUp_.fire();
        }),
        .linkPort = loop_.openPort<link::ChannelMessage>(std::bind_front(&BusWorker::onLinkMessage, this)),
    });
    if (isNetwork(config_.connectionConfig)) {
        loop_.spawn(guarded(pollCentralUnitForever()));
    }
    while (true) {
        while (queue_.empty() || isStopped_) {
            co_await wakeUp_.wait();
        }
        auto request = queue_.takeFirst();
        Turn turn(request.rank(), bus_, queue_, wakeUp_, config_.replyPort);
        co_await std::visit([&](auto& body) { return serve(turn, std::move(body)); }, request.body);
    }
}

Async<std::optional<ConnectionFailure>> BusWorker::connect(const IsWanted& isWanted) {
    try {
        auto bus = co_await Vumo::fromConnectionConfig(config_.connectionConfig, server_, timing_.limits);
        if (isWanted()) {
            bus_ = std::move(bus);
        } else {
            co_await bus->closeConnection();
        }
        co_return std::nullopt;
    } catch (const InitVumoBusException& failure) {
        co_return ConnectionFailure{connectionFailureOf(config_.connectionConfig), failure.error};
    } catch (const FernholmVassCentralUnitException&) {
        co_return ConnectionFailure{ConnectionError::unsupportedFernholmVasCentralUnit, std::nullopt};
    }
}

Async<std::optional<ConnectionFailure>> BusWorker::reconnect(ConnectionError reason, const IsWanted& isWanted) {
    auto delay = timing_.firstReconnectionDelay;
    for (int attempt = 1;; ++attempt, delay *= 2) {
        co_await sleepFor(delay);
        if (!isWanted()) {
            co_return std::nullopt;
        }
        const auto failure = co_await connect(isWanted);
        if (!failure || failure->reason == ConnectionError::unsupportedFernholmVasCentralUnit) {
            co_return failure;
        }
        if (attempt == reconnectionAttempts) {
            co_return ConnectionFailure{reason, failure->cause};
        }
    }
}

Async<> BusWorker::reconnectOrEnd(ConnectionError reason, const IsWanted& isWanted) {
    if (const auto failure = co_await reconnect(reason, isWanted)) {
        co_await end(DisconnectedResponse{failure});
    }
}

/// Runs beside the request loop, which may meanwhile hand the bus over, change the IP address or end: each of these
/// connects again by itself, or not at all. So does a later restart.
Async<> BusWorker::followRestartedWorkbench() {
    const auto lost = bus_;
    const int restart = ++restarts_;
    co_await reconnectOrEnd(ConnectionError::vumoServerError, [this, lost, restart] {
        return !isStopped_ && restart == restarts_ && bus_ == lost && lost->isOpen();
    });
}

Async<> BusWorker::end(VumoLoopResponse lastMessage) {
    if (!std::exchange(isStopped_, true)) {
        linkChannel_.windowHook = nullptr;
        if (const auto bus = bus_) {
            co_await bus->closeConnection();
        }
        config_.replyPort(std::move(lastMessage));
        // A release that waits behind an exchange which its caller gave up must still reach the server.
        co_await server_.disconnect();
        loop_.end();
    }
    Signal never;
    co_await never.wait();
}

void BusWorker::onLinkMessage(const link::ChannelMessage& message) {
    if (isStopped_) {
        return;
    }
    if (const auto* port = std::get_if<Port<link::WindowRequest>>(&message)) {
        linkChannel_.establish(*port);
        return;
    }
    const auto& response = std::get<link::VumoStudioResponse>(message);
    if (linkChannel_.windowHook) {
        linkChannel_.windowHook(response);
        wakeUp_.fire();
    }
    if (const auto* restarted = std::get_if<link::VumoServerAddressResponse>(&response)) {
        server_ = VumoServerConnection(restarted->server);
        // A hand-over reconnects by itself when it ends.
        if (bus_->isOpen()) {
            loop_.spawn(guarded(followRestartedWorkbench()));
        }
    }
}

Async<> BusWorker::pollCentralUnitForever() {
    while (true) {
        co_await sleepFor(pollPause);
        const auto bus = bus_;
        if (!bus->isOpen() || isScanning_) {
            continue;
        }
        if (centralUnitType_ == KnownDeviceType::vr2) {
            co_await pollVr2Config(*bus);
        }
        // A failed read is told too, lest the flags read before be taken for what the unit reports now.
        const auto status = co_await bus->readBusStatus();
        config_.replyPort(
            CentralUnitStatusResponse{status ? toBoolFields(*status) : std::map<CentralUnitField, bool>{}});
    }
}

Async<> BusWorker::pollVr2Config(Vumo& bus) {
    vr2Config_ = co_await checkVr2ConfigHead(eepromOf(bus), vr2Config_);
    if (vr2Config_ && !vr2Config_->finishedReading() && vr2Config_->runFlag) {
        queue_.removeRequests<ReadVr2ConfigRequest>();
        queue_.addOwn(ReadVr2ConfigRequest{});
        wakeUp_.fire();
    }
    config_.replyPort(Vr2ConfigUpdateResponse{copyOf(vr2Config_)});
}

Async<CentralUnitInfo> BusWorker::learnCentralUnit(Vumo& bus, std::shared_ptr<Vr2Config> known) {
    auto info = co_await readCentralUnitInfo(bus);
    // A refresh whose replies were garbled reads no type: the one read before stays, lest the poll of the
    // configuration, and with it the comparison by which the watchdogs are read again, stop.
    if (info.type || !known) {
        centralUnitType_ = info.type;
    }
    if (info.isNet && centralUnitType_ == KnownDeviceType::vr2) {
        known = co_await checkVr2ConfigHead(eepromOf(bus), known);
    }
    vr2Config_ = known;
    isScanning_ = info.isNet && !info.moduleIdentifier;
    info.vr2Config = copyOf(known);
    co_return info;
}

Async<> BusWorker::readCentralUnit(Turn& turn, std::shared_ptr<Vr2Config> known) {
    auto info = co_await learnCentralUnit(*turn.bus(), known);
    turn.send(CentralUnitInfoResponse{info, isScanning_});
    if (isScanning_) {
        if (co_await scanForCentralVumoAddr(*turn.bus(), config_.centralVumoAddrScanOrder)) {
            co_await sleepFor(serverCacheAge);
            info = co_await learnCentralUnit(*turn.bus(), known);
        }
        turn.send(CentralUnitInfoResponse{info, false});
        // The poll reads the central unit itself, which needs no bus address; were it to rest for the rest of the
        // connection, the card and the info bar would go on showing the last bus status as the unit's.
        isScanning_ = false;
    }
    if (vr2Config_ && !vr2Config_->finishedReading()) {
        queue_.addOwn(ReadVr2ConfigRequest{});
    }
}

Async<> BusWorker::serve(Turn&, DisconnectionRequest) {
    return end(DisconnectedResponse{});
}

Async<> BusWorker::serve(Turn& turn, ReadCentralUnitInfoRequest) {
    return readCentralUnit(turn, nullptr);
}

Async<> BusWorker::serve(Turn& turn, RefreshCentralUnitRequest) {
    return readCentralUnit(turn, vr2Config_);
}

Async<> BusWorker::serve(Turn& turn, ReadVr2ConfigRequest request) {
    // The poll may replace the configuration at any time. It then queues the reading of the new one.
    const auto config = vr2Config_;
    while (config && config == vr2Config_ && !config->finishedReading()) {
        if (turn.isOutranked()) {
            queue_.add({turn.requestId(), request});
            co_return;
        }
        co_await readVr2ConfigPart(eepromOf(*turn.bus()), *config);
        co_await turn.sendPart(Vr2ConfigUpdateResponse{copyOf(vr2Config_)});
    }
}

Async<> BusWorker::serve(Turn& turn, SetWatchdogRequest request) {
    co_await operations::setWatchdogs(turn, request, centralUnitType_ == KnownDeviceType::vr2);
}

Async<> BusWorker::serve(Turn& turn, FunctionTestRequest request) {
    return operations::perform(turn, std::move(request), functionTestStarts_);
}

Async<> BusWorker::serve(Turn& turn, FunctionTestStatusRequest request) {
    return operations::perform(turn, std::move(request), functionTestStarts_);
}

Async<> BusWorker::serve(Turn& turn, ChangeIpAddressRequest request) {
    const auto macAddress = co_await readCentralUnitMacAddress(*turn.bus());
    if (const auto error = co_await changeIpAddress(*turn.bus(), request.ipAddress)) {
        // The octets written before the failure stay, and count from the unit's next restart.
        turn.send(ChangeIpAddressFailedResponse{.error = *error,
                                                .storedIpAddress = co_await readStoredIpAddress(*turn.bus())});
        co_return;
    }
    co_await turn.bus()->closeConnection();
    auto& ipAddress = std::get<NetworkConnectionConfig>(config_.connectionConfig).ipAddress;
    const auto oldIpAddress = std::exchange(ipAddress, request.ipAddress);
    auto failure = co_await reconnect(ConnectionError::reconnectionFailureChangeIp);
    // Another unit that already answered at the new address is not the one changed, which may not have restarted.
    if (!failure && macAddress && isAnotherUnit(co_await readCentralUnitMacAddress(*bus_), *macAddress)) {
        co_await bus_->closeConnection();
        failure = ConnectionFailure{ConnectionError::reconnectionFailureChangeIp, std::nullopt};
    }
    if (failure) {
        // A unit that did not take the restart answers where it did, and takes the stored address at its next one.
        ipAddress = oldIpAddress;
        if (!co_await connect()) {
            const auto bus = bus_;
            turn.send(ChangeIpAddressFailedResponse{.error = ChangeIpAddressError::notRestarted,
                                                    .ipAddress = oldIpAddress,
                                                    .storedIpAddress = co_await readStoredIpAddress(*bus)});
            co_return;
        }
        turn.send(ChangeIpAddressFailedResponse{ChangeIpAddressError::reconnection, request.ipAddress});
        co_await end(DisconnectedResponse{*failure});
    }
    turn.send(ChangeIpAddressFinishedResponse{request.ipAddress});
}

Async<> BusWorker::serve(Turn& turn, UploadCfgRequest request) {
    co_await handOverToUploader(turn, linkChannel_, std::move(request));
    co_await reconnectOrEnd(ConnectionError::reconnectionFailureCfg);
}

Async<> BusWorker::serve(Turn& turn, OpenDffRequest request) {
    co_await handOverToDeviceForms(turn, linkChannel_, std::move(request));
    if (!bus_->isOpen()) {
        co_await reconnectOrEnd(ConnectionError::reconnectionFailureDff);
    }
}

} // namespace vumo::field
