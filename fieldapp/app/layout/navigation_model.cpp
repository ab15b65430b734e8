#include "fieldapp/app/layout/navigation_model.hpp"

#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {

void NavigationModel::start() {
    follow(app().navigation);
    followVumoState();
}

QString NavigationModel::currentScreen() const {
    return QString::fromStdString(std::string(app().navigation.currentScreenStr()));
}

bool NavigationModel::isBusAvailable() const {
    const auto status = state().connectionStatus();
    return status == VumoConnectionStatus::connecting || status == VumoConnectionStatus::connected;
}

} // namespace vumo::field
