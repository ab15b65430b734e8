#pragma once

#include <QStringList>
#include <optional>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// The workbench's list of serial ports, fetched once a second. It announces a port that has just been plugged in, and
/// deselects the form's port when that has gone.
class SerialPortsModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList ports READ ports NOTIFY changed)
    Q_PROPERTY(QString helpText READ helpText NOTIFY changed)

public:
    QStringList ports() const { return serialPorts_.value_or(QStringList()); }
    QString helpText() const;

private:
    void start() override;
    void poll();
    void take(const std::optional<QStringList>& fetched);
    void announce(const QStringList& names);

    /// None after a failed fetch.
    std::optional<QStringList> serialPorts_ = QStringList();
    QStringList newSerialPorts_;
    bool hasFetchedSerialPorts_ = false;
    bool isFetchingSerialPorts_ = false;
    Clock::Timer serialPortsPollingTimer_;
    Clock::Timer newSerialPortsTimer_;
};

} // namespace vumo::field
