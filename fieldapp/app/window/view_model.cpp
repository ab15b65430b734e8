#include "fieldapp/app/window/view_model.hpp"

#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/window/main_window.hpp"

namespace vumo::field {

void ViewModel::attach(GlobalStateProvider& app) {
    app_ = &app;
    start();
}

void ViewModel::classBegin() {
    attach(MainWindow::of(*this).app());
}

const VumoState& ViewModel::state() const {
    return app_->state();
}

VumoController& ViewModel::controller() const {
    return app_->controller();
}

Clock& ViewModel::clock() const {
    return app_->clock;
}

void ViewModel::follow(const Observable& observed) {
    connect(&observed, &Observable::changed, this, &ViewModel::changed);
}

void ViewModel::followVumoState() {
    connect(&state(), &VumoState::globalChanged, this, &ViewModel::changed);
}

bool ViewModel::report(const platform::Result<>& result) const {
    if (!result) {
        app_->errorDialogs.reportUnhandled(QString::fromStdString(result.error().message));
    }
    return result.has_value();
}

} // namespace vumo::field
