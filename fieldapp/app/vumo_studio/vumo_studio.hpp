#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fieldapp/app/vumo/worker_loop.hpp"
#include "fieldapp/app/vumo_studio/command_lines.hpp"
#include "fieldapp/app/vumo_studio/vumo_studio_connection.hpp"

namespace vumo::field::link {

/// The workbench link: the worker that owns the workbench, opens its windows and watches them close.
///
/// Others wait for those windows, the bus worker with its connection closed. So every request to open one is
/// followed by a report that it failed or has closed, whatever becomes of the workbench.
class VumoStudioWorker {
public:
    VumoStudioWorker(WorkerLoop& loop, Workbench workbench, Port<VumoStudioResponse> replyPort);

    Port<VumoStudioRequest> openRequestPort();

    /// Until an `ExitRequest` has been served.
    Async<> run();

private:
    /// The windows of which there is only one each.
    struct SingleWindow {
        VumoStudioResponse closedResponse;
        std::optional<std::string> label;
    };

    void enqueue(VumoStudioRequest request);
    void report(const VumoStudioResponse& response);
    void onNewServer(const ServerInfo& server);
    /// Reports and forgets the windows whose labels are not among these.
    void keepOnly(const std::set<std::string>& openLabels);

    /// Ends the link's use of the workbench when the task throws.
    Async<> guarded(Async<> task);
    Async<> pollWindows();
    /// The new window's label; none when it did not open.
    Async<std::optional<std::string>> openWindow(CommandLine command);
    Async<> openSingleWindow(SingleWindow& window, CommandLine command);
    Async<> closeWindow(std::string label);

    Async<> serve(UploadCfgRequest request);
    Async<> serve(OpenDffRequest request);
    Async<> serve(CloseDffRequest request);
    Async<> serve(SetVumoLoopChannelRequest request);
    Async<> serve(OpenSmokeConfiguratorRequest request);
    Async<> serve(OpenModbusHelperRequest request);
    Async<> serve(ExitRequest request);
    Async<> serve(CheckVumoServerRequest request);

    WorkerLoop& loop_;
    Port<VumoStudioResponse> replyPort_;
    Port<ChannelMessage> busWorker_;
    VumoStudioConnection connection_;
    /// Served from the back: newest first.
    std::vector<VumoStudioRequest> requests_;
    Signal requestArrived_;
    bool hasFailed_ = false;
    bool isExiting_ = false;

    std::map<DffId, std::string> dffLabels_;
    SingleWindow smokeConfigurator_{.closedResponse = SmokeConfiguratorClosedResponse{}};
    SingleWindow modbusHelper_{.closedResponse = ModbusHelperClosedResponse{}};
    SingleWindow uploader_{.closedResponse = UploadCfgClosedResponse{}};
};

} // namespace vumo::field::link
