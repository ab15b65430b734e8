#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>

#include "platform/processes/stop_signals.hpp"

namespace vumo::field {

/// Turns SIGTERM, SIGINT and SIGHUP into a call on the UI thread, so that the application ends as when its window is
/// closed: the workbench that it started then closes the windows that were opened for us, and ends as well. Before
/// and after the object's life the signals do what they did before; one that was ignored at the start stays ignored.
/// One at a time.
class StopSignals final : public QObject {
public:
    explicit StopSignals(std::function<void()> onStop);

private:
    platform::StopSignals signals_;
    std::function<void()> onStop_;
    /// Declared after `signals_`, so that it stops watching before the descriptor closes.
    QSocketNotifier notifier_;
};

} // namespace vumo::field
