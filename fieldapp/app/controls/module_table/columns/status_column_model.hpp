#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "fieldapp/app/controls/module_table/event_fade.hpp"
#include "fieldapp/app/state_management/clock.hpp"
#include "fieldapp/app/vumo/records/columns.hpp"

namespace vumo::field {

/// The column of one status flag, shared by its title and its cells. It decides how the column comes and goes.
class StatusColumnModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The table owns its columns.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(Severity severity READ severity CONSTANT)
    Q_PROPERTY(bool isShown READ isShown NOTIFY phaseChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(double stripOpacity READ stripOpacity NOTIFY stripOpacityChanged)

public:
    /// What it means when the flag is set.
    enum Severity { Neutral, Warning, Alarm };
    Q_ENUM(Severity)

    enum Phase { Hidden, RecentlyAdded, Shown, Leaving };
    Q_ENUM(Phase)

    StatusColumnModel(PrimaryStatusBit bit, Clock& clock, QObject* parent);

    PrimaryStatusBit bit() const { return bit_; }
    QString title() const;
    QString description() const;
    QString icon() const;
    Severity severity() const;

    Phase phase() const { return phase_; }
    bool isShown() const { return phase_ != Hidden; }
    bool isWanted() const { return isWanted_; }
    double stripOpacity() const { return phase_ == Leaving ? fade_.value() : 1 - fade_.value(); }

    /// Without the time at which that last changed, the column comes or goes at once.
    void setWanted(bool isWanted, std::optional<TimeStamp> changeTime);

signals:
    void phaseChanged();
    void stripOpacityChanged();

private:
    void updatePhase();

    PrimaryStatusBit bit_;
    Clock& clock_;
    bool isWanted_ = false;
    std::optional<TimeStamp> changeTime_;
    Phase phase_ = Hidden;
    EventFade fade_{EventFade::layoutChange};
    Clock::Timer timer_;
};

} // namespace vumo::field
