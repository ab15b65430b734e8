#include "fieldapp/app/window/stop_signals.hpp"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace vumo::field {
namespace {

constexpr std::array stopSignals{SIGTERM, SIGINT, SIGHUP};

/// The handler may only write; the UI thread reads. Both ends are ours for the object's life.
std::array<int, 2> wakeUp{-1, -1};

void onSignal(int) {
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(wakeUp[1], &byte, 1);
}

void setAction(void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : stopSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    if (wakeUp[0] != -1) {
        throw std::logic_error("Only one StopSignals at a time");
    }
    if (::pipe2(wakeUp.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("Cannot create a pipe for the stop signals");
    }
    notifier_ = std::make_unique<QSocketNotifier>(wakeUp[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        std::array<char, 16> bytes;
        while (::read(wakeUp[0], bytes.data(), bytes.size()) > 0) {
        }
        onStop_();
    });
    setAction(onSignal);
}

StopSignals::~StopSignals() {
    setAction(SIG_DFL);
    notifier_.reset();
    for (int& end : wakeUp) {
        ::close(std::exchange(end, -1));
    }
}

} // namespace vumo::field
