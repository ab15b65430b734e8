#include "fieldapp/app/state_management/error_dialog_state.hpp"

#include "fieldapp/app/os/log.hpp"

namespace vumo::field {

void ErrorDialogState::showErrorDialog(const QString& title, const QString& error, const QString& stackTrace) {
    dialogs_.push_back({title, error, stackTrace});
    notify();
}

void ErrorDialogState::reportUnhandled(const QString& error) {
    logMainThreadException(error.toStdString());
    showErrorDialog("An error occurred", error, {});
}

void ErrorDialogState::closeTopmost() {
    if (!dialogs_.empty()) {
        dialogs_.pop_back();
        notify();
    }
}

} // namespace vumo::field
