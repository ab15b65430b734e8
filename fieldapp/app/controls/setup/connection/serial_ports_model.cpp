#include "fieldapp/app/controls/setup/connection/serial_ports_model.hpp"

#include <utility>

#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {
namespace {

constexpr std::chrono::seconds pollingInterval{1};
constexpr std::chrono::seconds announcementTime{10};

QStringList toList(const std::vector<std::string>& names) {
    QStringList list;
    for (const auto& name : names) {
        list << QString::fromStdString(name);
    }
    return list;
}

} // namespace

void SerialPortsModel::start() {
    poll();
}

QString SerialPortsModel::helpText() const {
    if (!serialPorts_) {
        return "Failed to get devices";
    }
    if (serialPorts_->isEmpty()) {
        return "No devices found";
    }
    return newSerialPorts_.isEmpty() ? QString() : "Found new ports: " + newSerialPorts_.join(", ");
}

void SerialPortsModel::poll() {
    serialPortsPollingTimer_ = clock().after(pollingInterval, [this] { poll(); });
    if (std::exchange(isFetchingSerialPorts_, true)) {
        return;
    }
    controller().getSerialPorts(this, [this](const auto& names) {
        isFetchingSerialPorts_ = false;
        take(names ? std::optional(toList(*names)) : std::nullopt);
    });
}

void SerialPortsModel::take(const std::optional<QStringList>& fetched) {
    const bool isFirstList = fetched && !std::exchange(hasFetchedSerialPorts_, true);
    if (fetched == serialPorts_) {
        return;
    }
    const QStringList known = ports();
    serialPorts_ = fetched;

    QStringList appeared;
    if (fetched && !isFirstList) {
        appeared = *fetched;
        appeared.removeIf([&](const QString& name) { return known.contains(name); });
        auto& form = app().connectionForm;
        if (!fetched->contains(QString::fromStdString(form.serialPort().value_or("")))) {
            form.setSerialPort(std::nullopt);
        }
    }
    announce(appeared);
}

void SerialPortsModel::announce(const QStringList& names) {
    newSerialPorts_ = names;
    newSerialPortsTimer_ = names.isEmpty() ? nullptr : clock().after(announcementTime, [this] { announce({}); });
    emit changed();
}

} // namespace vumo::field
