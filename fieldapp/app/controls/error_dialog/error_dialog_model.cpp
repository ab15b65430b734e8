#include "fieldapp/app/controls/error_dialog/error_dialog_model.hpp"

#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {

void ErrorDialogModel::start() {
    follow(app().errorDialogs);
}

bool ErrorDialogModel::isOpen() const {
    return !app().errorDialogs.dialogs().empty();
}

QString ErrorDialogModel::title() const {
    return isOpen() ? app().errorDialogs.dialogs().back().title : QString();
}

QString ErrorDialogModel::text() const {
    if (!isOpen()) {
        return {};
    }
    const auto& dialog = app().errorDialogs.dialogs().back();
    return dialog.stackTrace.isEmpty() ? dialog.error : dialog.error + "\n\n" + dialog.stackTrace;
}

void ErrorDialogModel::close() {
    app().errorDialogs.closeTopmost();
}

} // namespace vumo::field
