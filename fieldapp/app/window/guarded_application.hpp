#pragma once

#include <QGuiApplication>
#include <QPointer>

#include "fieldapp/app/state_management/error_dialog_state.hpp"

namespace vumo::field {

/// Keeps running when an exception escapes from the handling of an event: it is logged and shown in the error dialog.
class GuardedApplication final : public QGuiApplication {
public:
    GuardedApplication(int& argc, char** argv);

    /// Until then, and once the state is gone, errors are only logged.
    void reportTo(ErrorDialogState& dialogs) { dialogs_ = &dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QPointer<ErrorDialogState> dialogs_;
};

} // namespace vumo::field
