#pragma once

#include <functional>
#include <memory>

#include "fieldapp/app/vumo/operations/function_test_starts.hpp"
#include "fieldapp/app/vumo/worker/link_channel.hpp"
#include "fieldapp/app/vumo/worker/turn.hpp"
#include "fieldapp/app/vumo/worker_loop.hpp"

namespace vumo::field {

struct BusWorkerTiming {
    ClientTimeLimits limits;
    SteadyClock::duration firstReconnectionDelay;
    SteadyClock::duration functionTestStartGrace;
};

/// The worker of one bus connection. It serves the controller's requests one at a time, most urgent first, and
/// beside them polls the central unit and listens to the workbench link. Its last message is always one
/// `DisconnectedResponse` or one `VumoLoopError`.
class BusWorker {
public:
    BusWorker(WorkerLoop& loop, VumoLoopConfig config, BusWorkerTiming timing);

    Async<> run();

private:
    /// Ends the worker with a `VumoLoopError` when the task throws.
    Async<> guarded(Async<> task);
    Async<> connectAndServe();
    /// `isWanted` is asked before each attempt and before a new client is kept. Once it says no, nothing has failed.
    using IsWanted = std::function<bool()>;
    Async<std::optional<ConnectionFailure>> connect(const IsWanted& isWanted = always);
    Async<std::optional<ConnectionFailure>> reconnect(ConnectionError reason, const IsWanted& isWanted = always);
    Async<> reconnectOrEnd(ConnectionError reason, const IsWanted& isWanted = always);
    Async<> followRestartedWorkbench();
    /// Releases the bus and sends the last message. The loop goes on until the server has the release. Never
    /// returns.
    Async<> end(VumoLoopResponse lastMessage);

    void onLinkMessage(const link::ChannelMessage& message);
    Async<> pollCentralUnitForever();
    Async<> pollVr2Config(Vumo& bus);
    Async<> readCentralUnit(Turn& turn, std::shared_ptr<Vr2Config> known);
    Async<CentralUnitInfo> learnCentralUnit(Vumo& bus, std::shared_ptr<Vr2Config> known);

    /// The requests that concern the connection or what the worker knows. All others go to `operations::perform`.
    Async<> serve(Turn& turn, DisconnectionRequest request);
    Async<> serve(Turn& turn, ChangeIpAddressRequest request);
    Async<> serve(Turn& turn, ReadCentralUnitInfoRequest request);
    Async<> serve(Turn& turn, RefreshCentralUnitRequest request);
    Async<> serve(Turn& turn, ReadVr2ConfigRequest request);
    Async<> serve(Turn& turn, SetWatchdogRequest request);
    Async<> serve(Turn& turn, FunctionTestRequest request);
    Async<> serve(Turn& turn, FunctionTestStatusRequest request);
    Async<> serve(Turn& turn, UploadCfgRequest request);
    Async<> serve(Turn& turn, OpenDffRequest request);
    template <class Request>
    Async<> serve(Turn& turn, Request request);

    WorkerLoop& loop_;
    VumoLoopConfig config_;
    BusWorkerTiming timing_;
    VumoServerConnection server_;
    /// Whoever awaits an operation of the client holds a copy, since a reconnection replaces it.
    std::shared_ptr<Vumo> bus_;
    RequestQueue queue_;
    Signal wakeUp_;
    LinkChannel linkChannel_;
    FunctionTestStarts functionTestStarts_{timing_.functionTestStartGrace};

    std::optional<VumoDeviceType> centralUnitType_;
    /// Read in place, part by part; replaced when the central unit turns out to hold another.
    std::shared_ptr<Vr2Config> vr2Config_;
    /// The central unit's bus address is being searched for. The poll then rests.
    bool isScanning_ = false;
    bool isStopped_ = false;
    /// Counts the workbench's restarts, so that only the newest is followed.
    int restarts_ = 0;

    static bool always() { return true; }
};

} // namespace vumo::field
