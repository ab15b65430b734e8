#include "fieldapp/app/state_management/view_states.hpp"

#include <algorithm>

#include "fieldapp/app/os/log.hpp"
#include "fieldapp/app/os/utils.hpp"
#include "fieldapp/app/vumo/controller/vumo_controller.hpp"

namespace vumo::field {
namespace {

constexpr double minColumnWidth = 20;
constexpr double maxColumnWidth = 500;

} // namespace

std::string_view MainAreaNavigationState::currentScreenStr() const {
    return screenRoutes.at(std::to_underlying(currentScreen_));
}

ColumnWidthState::ColumnWidthState()
    : widths_{
          {TextColumn::address, 65},    {TextColumn::product, 120}, {TextColumn::moduleId, 125},
          {TextColumn::centralId, 125}, {TextColumn::plc, 140},     {TextColumn::serialNumber, 110},
          {TextColumn::watchdog, 100},  {TextColumn::time, 100},    {TextColumn::fwVersion, 70},
          {TextColumn::fireCell, 100},
      } {}

void ColumnWidthState::set(TextColumn column, double width) {
    if (column != TextColumn::address) {
        setOnChange(widths_.at(column), std::clamp(width, minColumnWidth, maxColumnWidth));
    }
}

void ModalState::open() {
    isOpen_ = true;
    notify();
}

void ModalState::close() {
    isOpen_ = false;
    notify();
}

void SetWatchdogState::open(VumoController& controller) {
    controller.clearSetWatchdogState();
    ModalState::open();
}

ChangelogPopupState::ChangelogPopupState() {
    isOpen_ = !getStartedSiceLastInstall();
    if (const auto marked = setStartedSinceLastInstall(); !marked) {
        logMainThreadException(marked.error().message);
    }
}

} // namespace vumo::field
