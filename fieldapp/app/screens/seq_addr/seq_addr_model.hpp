#pragma once

#include <optional>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// The address that the next module gets, and the button that starts and stops sequential addressing.
class SeqAddrModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    /// Something else has the bus. During its own run the address can still be changed.
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY changed)
    /// A number that no module can be given is ignored.
    Q_PROPERTY(int groupAddress READ groupAddress WRITE setGroupAddress NOTIFY changed)
    Q_PROPERTY(int stationAddress READ stationAddress WRITE setStationAddress NOTIFY changed)
    Q_PROPERTY(QList<int> disabledGroups READ disabledGroups CONSTANT)
    Q_PROPERTY(QList<int> disabledStations READ disabledStations CONSTANT)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool buttonIsEnabled READ buttonIsEnabled NOTIFY changed)
    Q_PROPERTY(QString buttonTooltip READ buttonTooltip NOTIFY changed)
    Q_PROPERTY(bool showsTable READ showsTable NOTIFY changed)

public:
    bool isLocked() const;
    int groupAddress() const;
    int stationAddress() const;
    static QList<int> disabledGroups();
    static QList<int> disabledStations();
    bool hasPrevious() const;
    bool hasNext() const;
    QString buttonText() const;
    bool buttonIsEnabled() const;
    QString buttonTooltip() const;
    bool showsTable() const;

    void setGroupAddress(int group);
    void setStationAddress(int station);

    Q_INVOKABLE void goToPrevious();
    Q_INVOKABLE void goToNext();
    Q_INVOKABLE void pressButton();

private:
    void start() override;
    bool isOngoing() const;
    void handleCooldown();

    std::optional<TimeStamp> lastCooldownEnd_;
    /// No run can be started for as long as this runs.
    Clock::Timer cooldownTimer_;
};

} // namespace vumo::field
