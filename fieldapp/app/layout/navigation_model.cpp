#include "fieldapp/app/layout/navigation_model.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/state_management/view_states.hpp"

namespace vumo::field {
namespace {

/// In the order of `Screen`.
constexpr std::array<const char*, screenRoutes.size()> screenFiles{
    "ConnectScreen.qml", "SearchScreen.qml", "SeqAddrScreen.qml", "SettingsScreen.qml", "InfoScreen.qml",
};

} // namespace

QUrl NavigationModel::pageOf(std::string_view route) {
    const auto found = std::ranges::find(screenRoutes, route);
    if (found == screenRoutes.end()) {
        throw std::invalid_argument("Invalid route: " + std::string(route));
    }
    return QUrl(QString("qrc:/Vumo/Field/screens/") + screenFiles.at(found - screenRoutes.begin()));
}

QUrl NavigationModel::page() const {
    return pageOf(app().navigation.currentScreenStr());
}

void NavigationModel::start() {
    follow(app().navigation);
    followVumoState();
}

bool NavigationModel::isBusAvailable() const {
    const auto status = state().connectionStatus();
    return status == VumoConnectionStatus::connecting || status == VumoConnectionStatus::connected;
}

} // namespace vumo::field
