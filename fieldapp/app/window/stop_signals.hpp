#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>

#include "platform/processes/stop_signals.hpp"

namespace vumo::field {

/// Turns SIGTERM, SIGINT and SIGHUP into a call on the UI thread, so that the application ends as when its window is
/// closed: the workbench that it started then closes the windows that were opened for us, and ends as well. Before
/// and after the object's life the signals end the process at once. One at a time.
class StopSignals final : public QObject {
public:
    explicit StopSignals(std::function<void()> onStop);

private:
    platform::StopSignals signals_;
    std::function<void()> onStop_;
    /// Goes before the descriptor that it watches.
    QSocketNotifier notifier_;
};

} // namespace vumo::field
