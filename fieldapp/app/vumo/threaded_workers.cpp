#include "fieldapp/app/vumo/threaded_workers.hpp"

#include "fieldapp/app/vumo/worker/bus_worker.hpp"
#include "fieldapp/app/vumo_studio/vumo_studio.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::field {

struct ThreadedWorkers::SerialPortsQuery {
    ServerInfo server;
    Port<SerialPorts> replyPort;
};

namespace {

/// Answers the connect screen's queries over one connection, for as long as the server stays the same.
class SerialPortLister {
public:
    Async<> answer(ServerInfo server, Port<Workers::SerialPorts> replyPort) {
        if (!connection_ || connection_->server() != server) {
            connection_.emplace(std::move(server));
        }
        auto connection = *connection_;
        replyPort(co_await connection.getSerialPorts());
    }

    Async<> run() { return never_.wait(); }

private:
    std::optional<VumoServerConnection> connection_;
    Signal never_;
};

} // namespace

std::filesystem::path installedWorkbench() {
    return platform::program_folder() / "vumo-studio";
}

ThreadedWorkers::ThreadedWorkers(WorkerOptions options) : options_(std::move(options)) {}

ThreadedWorkers::~ThreadedWorkers() {
    const auto deadline = SteadyClock::now() + options_.exitLimit;
    for (const auto& loop : loops_) {
        loop->waitUntilEnded(deadline);
    }
}

WorkerLoop& ThreadedWorkers::addLoop() {
    std::erase_if(loops_, [](const auto& loop) { return loop->hasEnded(); });
    return *loops_.emplace_back(std::make_unique<WorkerLoop>());
}

Port<link::VumoStudioRequest> ThreadedWorkers::startLink(Port<link::VumoStudioResponse> replyPort) {
    auto& loop = addLoop();
    const auto worker = std::make_shared<link::VumoStudioWorker>(
        loop, link::Workbench{options_.workbenchProgram, options_.workbenchStartLimit}, std::move(replyPort));
    auto requestPort = worker->openRequestPort();
    loop.start([worker] { return worker->run(); });
    return requestPort;
}

void ThreadedWorkers::startBusWorker(VumoLoopConfig config) {
    auto& loop = addLoop();
    const BusWorkerTiming timing{.limits = {options_.requestLimit, options_.releaseLimit},
                                 .firstReconnectionDelay = options_.firstReconnectionDelay,
                                 .functionTestStartGrace = options_.functionTestStartGrace};
    loop.start([worker = std::make_shared<BusWorker>(loop, std::move(config), timing)] { return worker->run(); });
}

void ThreadedWorkers::getSerialPorts(ServerInfo server, Port<SerialPorts> replyPort) {
    if (!serialPortsLoop_) {
        serialPortsLoop_ = std::make_unique<WorkerLoop>();
        auto lister = std::make_shared<SerialPortLister>();
        serialPortsQueries_ = serialPortsLoop_->openPort<SerialPortsQuery>(
            [loop = serialPortsLoop_.get(), worker = lister.get()](SerialPortsQuery query) {
                loop->spawn(worker->answer(std::move(query.server), std::move(query.replyPort)));
            });
        serialPortsLoop_->start([lister = std::move(lister)] { return lister->run(); });
    }
    serialPortsQueries_({std::move(server), std::move(replyPort)});
}

} // namespace vumo::field
