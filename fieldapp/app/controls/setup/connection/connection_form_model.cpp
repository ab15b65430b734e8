#include "fieldapp/app/controls/setup/connection/connection_form_model.hpp"

#include "fieldapp/app/input/connection_validators.hpp"
#include "fieldapp/app/input/text_formatters.hpp"
#include "fieldapp/app/input/text_validators.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "platform/settings/product_settings.hpp"

namespace vumo::field {

using enum VumoConnectionStatus;

void ConnectionFormModel::start() {
    ipHelpText_ = "Default: " + QString::fromStdString(platform::product_setting("DefaultCentralUnitAddress"));
    shouldShowIpError_ = !ipAddress().isEmpty();
    connect(this, &ViewModel::changed, this, &ConnectionFormModel::ipErrorChanged);
    follow(form());
    follow(app().settings);
    followVumoState();
}

ConnectionFormState& ConnectionFormModel::form() const {
    return app().connectionForm;
}

bool ConnectionFormModel::isNet() const {
    return form().connectionMode() == ConnectionMode::net;
}

bool ConnectionFormModel::isBusy() const {
    return state().connectionStatus() != notConnected && state().connectionStatus() != error;
}

QString ConnectionFormModel::ipAddress() const {
    return QString::fromStdString(form().ipAddress().value_or(""));
}

QString ConnectionFormModel::ipError() const {
    return shouldShowIpError_ ? ipAddressValidator(ipAddress()) : QString();
}

QStringList ConnectionFormModel::savedIpAddresses() const {
    QStringList addresses;
    for (const auto& address : form().savedIpAddresses()) {
        addresses << QString::fromStdString(address);
    }
    return addresses;
}

bool ConnectionFormModel::showsPort() const {
    return app().settings.vumoNetPortEnabled();
}

QString ConnectionFormModel::port() const {
    return QString::fromStdString(form().port());
}

QString ConnectionFormModel::portError() const {
    return portValidator(port());
}

QString ConnectionFormModel::serialPort() const {
    return QString::fromStdString(form().serialPort().value_or(""));
}

int ConnectionFormModel::baudrate() const {
    return form().baudrate();
}

QList<int> ConnectionFormModel::baudrates() {
    return {supportedBaudrates.begin(), supportedBaudrates.end()};
}

QString ConnectionFormModel::buttonText() const {
    switch (state().connectionStatus()) {
    case connecting:
        return "Connecting";
    case connected:
        return "Disconnect";
    case disconnecting:
        return "Disconnecting";
    default:
        return "Connect";
    }
}

bool ConnectionFormModel::buttonIsFilled() const {
    return state().connectionStatus() == connecting || state().connectionStatus() == connected;
}

bool ConnectionFormModel::buttonIsEnabled() const {
    return isBusy() ? state().connectionStatus() == connected : form().isValid();
}

QString ConnectionFormModel::buttonTooltip() const {
    if (isBusy()) {
        return {};
    }
    if (!isNet()) {
        return serialPortValidator(serialPort());
    }
    QStringList messages{ipAddressValidator(ipAddress()), portError()};
    messages.removeAll(QString());
    return messages.join('\n');
}

void ConnectionFormModel::setIsNet(bool value) {
    form().setConnectionMode(value ? ConnectionMode::net : ConnectionMode::serialPort);
}

void ConnectionFormModel::setIpAddress(const QString& text) {
    form().setIpAddress(text.toStdString());
}

void ConnectionFormModel::setPort(const QString& text) {
    form().setPort(text.toStdString());
}

void ConnectionFormModel::setSerialPort(const QString& name) {
    form().setSerialPort(name.toStdString());
}

void ConnectionFormModel::setBaudrate(int rate) {
    form().setBaudrate(rate);
}

void ConnectionFormModel::leaveIpField() {
    shouldShowIpError_ = true;
    emit ipErrorChanged();
}

void ConnectionFormModel::connectIfValid() {
    if (isBusy() || !form().isValid()) {
        return;
    }
    if (!isNet()) {
        controller().serialConnect(serialPort().toStdString(), baudrate());
        return;
    }
    const auto address = cleanIpAddress(ipAddress()).toStdString();
    form().setIpAddress(address);
    controller().netConnect(address, parseWholeNumber(form().port()).value());
    form().addSavedIpAddress(address);
}

void ConnectionFormModel::pressButton() {
    if (state().connectionStatus() == connected) {
        controller().disconnect();
    } else {
        connectIfValid();
    }
}

} // namespace vumo::field
