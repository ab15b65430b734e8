#include "fieldapp/app/controls/setup/central_unit/ip_address_model.hpp"

#include <utility>

#include "fieldapp/app/input/text_formatters.hpp"
#include "fieldapp/app/input/text_validators.hpp"
#include "fieldapp/app/vumo/controller/vumo_controller.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::seconds errorTime{5};

} // namespace

void IpAddressModel::start() {
    // The screen may be opened in the middle of a change.
    text_ = currentAddress();
    followVumoState();
}

bool IpAddressModel::isChanging() const {
    return state().isChangingIpAddress();
}

QString IpAddressModel::error() const {
    return errorTimer_ ? getIpAddressError() : QString();
}

bool IpAddressModel::buttonIsEnabled() const {
    const auto& info = state().centralUnitInfo();
    return isEditing_ || (!state().isBlocked() && info && info->moduleIdentifier && info->dhcpActive == false);
}

QString IpAddressModel::buttonTooltip() const {
    if (isEditing_) {
        return "Submit";
    }
    return buttonIsEnabled() ? "Change IP-Address" : "Cannot change IP-Address";
}

void IpAddressModel::setText(const QString& text) {
    text_ = text;
    emit changed();
}

void IpAddressModel::pressButton() {
    if (isEditing_) {
        submit();
    } else {
        startEditing();
    }
}

void IpAddressModel::startEditing() {
    isEditing_ = true;
    setText(currentAddress());
    const auto lastDot = text_.lastIndexOf('.');
    emit editingStarted(static_cast<int>(lastDot < 0 ? text_.size() : lastDot + 1));
}

void IpAddressModel::submit() {
    if (state().isBlocked()) {
        cancelEditing();
    } else if (getIpAddressError().isEmpty()) {
        cancelEditing();
        controller().changeIpAddress(cleanIpAddress(text_).toStdString());
    } else {
        errorTimer_ = clock().after(errorTime, [this] {
            errorTimer_.reset();
            emit changed();
        });
        emit changed();
        emit refused();
    }
}

void IpAddressModel::cancelEditing() {
    errorTimer_.reset();
    if (std::exchange(isEditing_, false)) {
        emit changed();
    }
}

QString IpAddressModel::currentAddress() const {
    const auto& info = state().centralUnitInfo();
    if (!info || !info->stringFields.contains(CentralUnitField::ipAddress)) {
        return {};
    }
    return QString::fromStdString(info->stringFields.at(CentralUnitField::ipAddress));
}

QString IpAddressModel::getIpAddressError() const {
    if (QString message = ipAddressValidator(text_); !message.isEmpty()) {
        return message;
    }
    // Where the unit holds another address, the one at which it is reached may be written back.
    const auto& info = state().centralUnitInfo();
    const bool holdsAnother = info && info->storedIpAddress && *info->storedIpAddress != currentAddress().toStdString();
    return text_ == currentAddress() && !holdsAnother ? "* Already has this Address" : QString();
}

} // namespace vumo::field
