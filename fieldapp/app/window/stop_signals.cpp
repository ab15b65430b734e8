#include "fieldapp/app/window/stop_signals.hpp"

#include <stdexcept>

namespace vumo::field {
namespace {

platform::StopSignals caught() {
    auto stopSignals = platform::StopSignals::catch_signals();
    if (!stopSignals) {
        throw std::runtime_error(stopSignals.error().message);
    }
    return *std::move(stopSignals);
}

} // namespace

StopSignals::StopSignals(std::function<void()> onStop)
    : signals_(caught()), onStop_(std::move(onStop)), notifier_(signals_.descriptor(), QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] {
        signals_.clear();
        onStop_();
    });
}

} // namespace vumo::field
