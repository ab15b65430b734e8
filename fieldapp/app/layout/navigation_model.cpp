#include "fieldapp/app/layout/navigation_model.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {
namespace {

constexpr std::array<std::pair<std::string_view, const char*>, 5> routes{{
    {"connect", "ConnectScreen.qml"},
    {"search", "SearchScreen.qml"},
    {"seqAddr", "SeqAddrScreen.qml"},
    {"settings", "SettingsScreen.qml"},
    {"info", "InfoScreen.qml"},
}};

} // namespace

QUrl NavigationModel::pageOf(std::string_view route) {
    for (const auto& [name, file] : routes) {
        if (name == route) {
            return QUrl(QString("qrc:/Vumo/Field/screens/") + file);
        }
    }
    throw std::invalid_argument("Invalid route: " + std::string(route));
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
