#pragma once

#include <QString>
#include <vector>

#include "fieldapp/app/state_management/observable.hpp"

namespace vumo::field {

/// The error dialogs that are open. Each lies on those before it and closes on its own.
class ErrorDialogState : public Observable {
public:
    struct Dialog {
        QString title;
        QString error;
        QString stackTrace;
    };

    const std::vector<Dialog>& dialogs() const { return dialogs_; }

    void showErrorDialog(const QString& title, const QString& error, const QString& stackTrace);
    /// Logs and shows an error of the UI thread that nothing else handles.
    void reportUnhandled(const QString& error);
    void closeTopmost();

private:
    std::vector<Dialog> dialogs_;
};

} // namespace vumo::field
