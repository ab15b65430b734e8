#include "fieldapp/app/vumo_studio/vumo_studio.hpp"

#include "bus/io/error_text.hpp"
#include "fieldapp/app/os/utils.hpp"
#include "platform/log.hpp"

namespace vumo::field::link {
namespace {

constexpr platform::Logger logger{"field::link"};

constexpr std::chrono::milliseconds pollPause{250};

} // namespace

VumoStudioWorker::VumoStudioWorker(WorkerLoop& loop, Workbench workbench, Port<VumoStudioResponse> replyPort)
    : loop_(loop),
      replyPort_(std::move(replyPort)),
      connection_(std::move(workbench), std::bind_front(&VumoStudioWorker::onNewServer, this)) {}

Port<VumoStudioRequest> VumoStudioWorker::openRequestPort() {
    return loop_.openPort<VumoStudioRequest>(std::bind_front(&VumoStudioWorker::enqueue, this));
}

void VumoStudioWorker::enqueue(VumoStudioRequest request) {
    requests_.push_back(std::move(request));
    requestArrived_.fire();
}

Async<> VumoStudioWorker::run() {
    co_await guarded(connection_.connect());
    while (!isExiting_) {
        if (requests_.empty() && !hasFailed_) {
            co_await guarded(pollWindows());
        }
        if (requests_.empty()) {
            co_await requestArrived_.wait(SteadyClock::now() + pollPause);
            continue;
        }
        auto request = std::move(requests_.back());
        requests_.pop_back();
        co_await std::visit([this](auto& kind) { return serve(std::move(kind)); }, request);
    }
}

Async<> VumoStudioWorker::guarded(Async<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        hasFailed_ = true;
        replyPort_(VumoStudioError{{bus::error_text(error), "in the worker VUMO Studio"}});
        keepOnly({});
    }
}

void VumoStudioWorker::report(const VumoStudioResponse& response) {
    replyPort_(response);
    if (busWorker_) {
        busWorker_(response);
    }
}

void VumoStudioWorker::onNewServer(const ServerInfo& server) {
    report(VumoServerAddressResponse{server});
    // The old workbench's windows went with it, and the new one gives out the same labels again.
    keepOnly({});
}

Async<> VumoStudioWorker::pollWindows() {
    keepOnly(parseWindowList(co_await connection_.sendCommand("window list")));
}

void VumoStudioWorker::keepOnly(const std::set<std::string>& openLabels) {
    std::erase_if(dffLabels_, [&](const auto& form) {
        const bool isClosed = !openLabels.contains(form.second);
        if (isClosed) {
            report(DffClosedResponse{form.first});
        }
        return isClosed;
    });
    for (auto* window : {&smokeConfigurator_, &modbusHelper_, &uploader_}) {
        if (window->label && !openLabels.contains(*window->label)) {
            window->label.reset();
            report(window->closedResponse);
        }
    }
}

Async<std::optional<std::string>> VumoStudioWorker::openWindow(CommandLine command) {
    std::optional<std::string> label;
    const auto ask = [&]() -> Async<> {
        const auto reply = co_await connection_.sendCommand(*command + (isBetaAllowed() ? " --allow-unreleased" : ""));
        if (isWindowLabel(reply)) {
            label = reply;
        } else {
            logger.error("VUMO Studio refused {}: {}", *command, reply);
        }
    };
    if (!command) {
        logger.error("A path or port name that holds a quote or a line end cannot be given to VUMO Studio");
    } else if (!hasFailed_) {
        co_await guarded(ask());
    }
    co_return label;
}

Async<> VumoStudioWorker::openSingleWindow(SingleWindow& window, CommandLine command) {
    if (!window.label) {
        window.label = co_await openWindow(std::move(command));
    }
    if (!window.label) {
        report(window.closedResponse);
    }
}

Async<> VumoStudioWorker::closeWindow(std::string label) {
    return connection_.sendWithoutReply("window close " + label);
}

Async<> VumoStudioWorker::serve(UploadCfgRequest request) {
    uploader_.label.reset();
    return openSingleWindow(uploader_, commandLineOf(request));
}

Async<> VumoStudioWorker::serve(OpenSmokeConfiguratorRequest request) {
    co_await openSingleWindow(smokeConfigurator_, commandLineOf(request));
    if (smokeConfigurator_.label) {
        report(SmokeConfiguratorOpenedResponse{});
    }
}

Async<> VumoStudioWorker::serve(OpenModbusHelperRequest request) {
    co_await openSingleWindow(modbusHelper_, commandLineOf(request));
    if (modbusHelper_.label) {
        report(ModbusHelperOpenedResponse{});
    }
}

Async<> VumoStudioWorker::serve(OpenDffRequest request) {
    if (const auto label = co_await openWindow(commandLineOf(request))) {
        dffLabels_[request.dffId] = *label;
        report(DffOpenedResponse{request.dffId});
    } else {
        report(DffErrorResponse{request.dffId, DffError::failedToOpen});
    }
}

Async<> VumoStudioWorker::serve(CloseDffRequest request) {
    // This request may have overtaken the one that opens the form.
    std::erase_if(requests_, [&](const VumoStudioRequest& queued) {
        const auto* open = std::get_if<OpenDffRequest>(&queued);
        return open && open->dffId == request.dffId;
    });
    if (const auto form = dffLabels_.extract(request.dffId)) {
        co_await closeWindow(form.mapped());
    }
    report(DffClosedResponse{request.dffId});
}

Async<> VumoStudioWorker::serve(SetVumoLoopChannelRequest request) {
    busWorker_ = std::move(request.busWorker);
    busWorker_(loop_.openPort<WindowRequest>([this](WindowRequest windowRequest) {
        std::visit([this](auto& kind) { enqueue(std::move(kind)); }, windowRequest);
    }));
    co_return;
}

/// A link that has failed answers with the server that it knew last, so that the connection fails visibly rather
/// than waiting for ever.
Async<> VumoStudioWorker::serve(CheckVumoServerRequest) {
    if (!hasFailed_) {
        co_await guarded(pollWindows());
    }
    if (const auto& server = connection_.server()) {
        replyPort_(VumoServerAddressResponse{*server});
    }
}

/// The smoke configurator stays open: it may hold a project that has not been saved.
Async<> VumoStudioWorker::serve(ExitRequest) {
    isExiting_ = true;
    if (hasFailed_) {
        co_return;
    }
    for (const auto* window : {&modbusHelper_, &uploader_}) {
        if (window->label) {
            co_await closeWindow(*window->label);
        }
    }
    for (const auto& [dffId, label] : dffLabels_) {
        co_await closeWindow(label);
    }
    co_await connection_.sendWithoutReply("server stop");
}

} // namespace vumo::field::link
