#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "fieldapp/app/vumo/controller/workers.hpp"

namespace vumo::field {

class WorkerLoop;

/// The workbench's program, beside our own.
std::filesystem::path installedWorkbench();

/// The defaults are the application's. Tests widen the limits, which a busy machine can miss.
struct WorkerOptions {
    std::filesystem::path workbenchProgram = installedWorkbench();
    /// For the workbench to print where it listens.
    std::chrono::milliseconds workbenchStartLimit{5000};
    /// For one request to the bus server.
    std::chrono::milliseconds requestLimit{5000};
    /// For the bus server to release a connection.
    std::chrono::milliseconds releaseLimit{200};
    /// The pause before the first of the six attempts to reconnect. It doubles with each.
    std::chrono::milliseconds firstReconnectionDelay{25};
    /// For a module to report that its function test runs.
    std::chrono::milliseconds functionTestStartGrace{1000};
    /// For the workers to release the bus and stop the workbench when the application ends.
    std::chrono::milliseconds exitLimit{2000};
};

/// Runs each worker on a thread of its own.
class ThreadedWorkers final : public Workers {
public:
    explicit ThreadedWorkers(WorkerOptions options = {});
    /// Gives the workers `exitLimit` to finish what the destroyed controller asked of them. Hide the window first.
    ~ThreadedWorkers() override;

    Port<link::VumoStudioRequest> startLink(Port<link::VumoStudioResponse> replyPort) override;
    void startBusWorker(VumoLoopConfig config) override;
    void getSerialPorts(ServerInfo server, Port<SerialPorts> replyPort) override;

private:
    struct SerialPortsQuery;

    WorkerLoop& addLoop();

    WorkerOptions options_;
    std::vector<std::unique_ptr<WorkerLoop>> loops_;
    /// Started by the first query.
    std::unique_ptr<WorkerLoop> serialPortsLoop_;
    Port<SerialPortsQuery> serialPortsQueries_;
};

} // namespace vumo::field
