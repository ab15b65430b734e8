#include "fieldapp/app/vumo/worker/hand_over.hpp"

#include <algorithm>

#include "fieldapp/app/dff/dff_utils.hpp"

namespace vumo::field {
namespace {

constexpr int maxOpenDffs = 5;

enum class DffStatus { opening, open, closing };

/// The device forms of one hand-over. A form that has closed is forgotten.
class DeviceForms {
public:
    DeviceForms(Turn& turn, LinkChannel& channel) : turn_(turn), channel_(channel) {}

    bool empty() const { return windows_.empty(); }

    Async<> open(OpenDffRequest request) {
        if (std::ranges::count(windows_, DffStatus::open, &Windows::value_type::second) >= maxOpenDffs) {
            turn_.send(DffErrorResponse{.error = DffError::tooManyDffsOpen, .dffId = request.dffId});
            co_return;
        }
        const auto bus = turn_.bus();
        co_await bus->closeConnection();
        if (!request.deviceType) {
            turn_.send(DffErrorResponse{.error = DffError::parseFailure, .dffId = request.dffId});
            co_return;
        }
        const DffParts parts{request.deviceType->articleID(), request.variant, request.option, request.version};
        if (const auto file = getDffFile(parts)) {
            channel_.send(link::OpenDffRequest{request.dffId, *file, request.target, bus->connectionConfig()});
            windows_[request.dffId] = DffStatus::opening;
        } else {
            turn_.send(DffErrorResponse{file.error(), request.dffId, parts});
        }
    }

    void close(DffId dffId) {
        const auto window = windows_.find(dffId);
        if (window != windows_.end() && window->second == DffStatus::open) {
            channel_.send(link::CloseDffRequest{dffId});
            window->second = DffStatus::closing;
        }
    }

    /// Does not wait for the workbench.
    void closeAll() {
        for (const auto& [dffId, status] : windows_) {
            if (status != DffStatus::closing) {
                channel_.send(link::CloseDffRequest{dffId});
            }
            turn_.send(DffClosedResponse{dffId});
        }
        windows_.clear();
    }

    /// Late reports on the forms of an earlier hand-over are ignored.
    void onLinkMessage(const link::VumoStudioResponse& message) {
        if (const auto* opened = std::get_if<link::DffOpenedResponse>(&message)) {
            const auto window = windows_.find(opened->dffId);
            if (window != windows_.end() && window->second == DffStatus::opening) {
                window->second = DffStatus::open;
            }
        } else if (const auto* failed = std::get_if<link::DffErrorResponse>(&message)) {
            forget(failed->dffId, DffErrorResponse{.error = failed->error, .dffId = failed->dffId});
        } else if (const auto* closed = std::get_if<link::DffClosedResponse>(&message)) {
            forget(closed->dffId, DffClosedResponse{closed->dffId});
        }
    }

private:
    using Windows = std::map<DffId, DffStatus>;

    void forget(DffId dffId, VumoLoopResponse report) {
        if (windows_.erase(dffId) > 0) {
            turn_.send(std::move(report));
        }
    }

    Turn& turn_;
    LinkChannel& channel_;
    Windows windows_;
};

} // namespace

Async<> handOverToDeviceForms(Turn& turn, LinkChannel& channel, OpenDffRequest first) {
    DeviceForms forms(turn, channel);
    channel.windowHook = [&forms](const link::VumoStudioResponse& message) { forms.onLinkMessage(message); };
    co_await forms.open(std::move(first));

    auto& queue = turn.queue();
    while (!turn.isOutranked()) {
        if (queue.firstIs<OpenDffRequest>()) {
            co_await forms.open(std::get<OpenDffRequest>(queue.takeFirst().body));
        } else if (queue.firstIs<CloseDffRequest>()) {
            forms.close(std::get<CloseDffRequest>(queue.takeFirst().body).dffId);
        } else if (forms.empty()) {
            break;
        } else {
            co_await turn.waitForNews();
        }
    }
    channel.windowHook = nullptr;
    forms.closeAll();
}

Async<> handOverToUploader(Turn& turn, LinkChannel& channel, UploadCfgRequest request) {
    const auto bus = turn.bus();
    co_await bus->closeConnection();

    bool isClosed = false;
    channel.windowHook = [&isClosed](const link::VumoStudioResponse& message) {
        isClosed = isClosed || std::holds_alternative<link::UploadCfgClosedResponse>(message);
    };
    channel.send(link::UploadCfgRequest{request.target, request.path, bus->connectionConfig()});
    while (!isClosed) {
        co_await turn.waitForNews();
    }
    channel.windowHook = nullptr;
    turn.send(UploadCfgFinishedResponse{});
}

} // namespace vumo::field
