#include "fieldapp/app/controls/navigation_controls/side_bar_model.hpp"

#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::milliseconds openDelay{500};

static_assert(std::to_underlying(Screen::info) == SideBarModel::Info);

} // namespace

void SideBarModel::start() {
    follow(app().navigation);
    followVumoState();
}

SideBarModel::Entry SideBarModel::currentEntry() const {
    return static_cast<Entry>(app().navigation.currentScreen());
}

bool SideBarModel::modbusHelperOpen() const {
    return state().modbusHelperOpen();
}

bool SideBarModel::smokeConfiguratorOpen() const {
    return state().smokeConfiguratorOpen();
}

void SideBarModel::open() {
    if (isExpanded_ || openTimer_) {
        return;
    }
    openTimer_ = clock().after(openDelay, [this] {
        isExpanded_ = true;
        emit changed();
    });
}

void SideBarModel::close() {
    openTimer_.reset();
    isExpanded_ = false;
    emit changed();
}

void SideBarModel::press(int entry, bool isPointerInStrip) {
    if (isExpanded_ && !isPointerInStrip) {
        close();
    } else if (!isExpanded_ && isPointerInStrip) {
        close();
        open();
    }
    app().navigation.navigateTo(static_cast<Screen>(entry));
}

void SideBarModel::openModbusHelper() {
    controller().openModbusHelper();
}

void SideBarModel::openSmokeConfigurator() {
    controller().openSmokeConfigurator();
}

} // namespace vumo::field
