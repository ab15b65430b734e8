#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/processes/instance_lock.hpp"

class QLocalServer;
class QWidget;

namespace vumo::editor {

/// Admits one running copy of a program file for each user. A copy that has crashed does not count.
class TInstanceControl {
public:
    /// Throws EModelError when the system cannot tell whether a copy runs.
    explicit TInstanceControl(const QString& programFile);
    ~TInstanceControl();

    bool Admitted() const { return FLock.has_value(); }

    /// For the admitted copy: the window comes forward whenever a refused copy asks for that.
    void ActivateOnRequest(QWidget& window);
    /// For a refused copy.
    void ActivateRunningInstance() const;

private:
    QString FSocketName;
    std::optional<platform::InstanceLock> FLock;
    std::unique_ptr<QLocalServer> FServer;
};

} // namespace vumo::editor
