#include "fieldapp/app/tests/support/headless_workbench.hpp"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <mutex>

#include "server/server.hpp"
#include "workbench/app/workbench.hpp"

namespace vumo::field {

class HeadlessWorkbench::Instance final : public studio::Desktop {
public:
    explicit Instance(const server::ServerSettings& settings)
        : busServer_(server::start_vumo_server("127.0.0.1", 0, token_, settings).value()),
          workbench_(*this, {.server = {busServer_->address(), token_.text()},
                             .pipe = folder_ / "pipe",
                             .startup_command = {studio::command::StartServer{}},
                             .report = [this](const auto& result) { started_.set_value(result); },
                             .first_client_timeout = std::chrono::hours(1)}) {}

    std::string startLine() { return started_.get_future().get().value().value(); }
    ServerInfo server() const { return {busServer_->address(), token_.text()}; }

    std::vector<studio::WindowRequest> windows() {
        const std::scoped_lock lock(mutex_);
        return windows_;
    }

    bool open(studio::WindowRequest request) override {
        const std::scoped_lock lock(mutex_);
        windows_.push_back(std::move(request));
        return true;
    }

    void close(const std::string& label) override {
        const std::scoped_lock lock(mutex_);
        const auto window = std::ranges::find(windows_, label, &studio::WindowRequest::label);
        if (window != windows_.end()) {
            window->on_closed();
            windows_.erase(window);
        }
    }

    void quit(int) override { hasQuit = true; }

    std::atomic<bool> hasQuit = false;

private:
    std::mutex mutex_;
    std::vector<studio::WindowRequest> windows_;
    std::promise<studio::CommandResult> started_;
    test::TempFolder folder_;
    server::AuthToken token_ = server::AuthToken::random();
    std::unique_ptr<server::Server> busServer_;
    studio::Workbench workbench_;
};

server::ServerSettings HeadlessWorkbench::patientSettings() {
    return {.serial_reply_timeout = std::chrono::seconds(20)};
}

HeadlessWorkbench::HeadlessWorkbench(server::ServerSettings settings) : settings_(std::move(settings)) {
    folder_.write("vumo-studio", "#!/bin/sh\nexec cat \"${0%/*}/start-line\"\n");
    permissions(program(), std::filesystem::perms::owner_all);
    start();
}

HeadlessWorkbench::~HeadlessWorkbench() = default;

void HeadlessWorkbench::start() {
    auto next = std::make_unique<Instance>(settings_);
    folder_.write("start-line", next->startLine() + "\n");
    instance_ = std::move(next);
}

void HeadlessWorkbench::crash(bool canRestart) {
    if (canRestart) {
        start();
    } else {
        folder_.write("start-line", "");
        instance_.reset();
    }
}

std::filesystem::path HeadlessWorkbench::program() const {
    return folder_ / "vumo-studio";
}

ServerInfo HeadlessWorkbench::server() const {
    return instance_->server();
}

std::vector<std::string> HeadlessWorkbench::windows() const {
    std::vector<std::string> configurations;
    for (const auto& window : instance_->windows()) {
        configurations.push_back(studio::json_text(window.config));
    }
    return configurations;
}

void HeadlessWorkbench::closeWindow(std::size_t index) {
    instance_->close(instance_->windows().at(index).label);
}

bool HeadlessWorkbench::hasQuit() const {
    return instance_->hasQuit;
}

} // namespace vumo::field
