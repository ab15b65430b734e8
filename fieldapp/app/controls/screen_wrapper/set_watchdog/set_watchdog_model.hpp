#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Gives all damper modules one watchdog time: the form, the progress of the run and its result.
class SetWatchdogModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(Face face READ face NOTIFY changed)
    Q_PROPERTY(QString watchdogTime READ watchdogTime WRITE setWatchdogTime NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canSet READ canSet NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(Outcome outcome READ outcome NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)

public:
    enum Face { Form, Progress, Result };
    Q_ENUM(Face)

    enum Outcome { Succeeded, FoundNoDampers, Failed };
    Q_ENUM(Outcome)

    bool isOpen() const;
    Face face() const;
    QString watchdogTime() const { return watchdogTime_; }
    QString error() const;
    bool canSet() const;
    double progress() const;
    QString progressText() const;
    Outcome outcome() const;
    QString resultText() const;

    void setWatchdogTime(const QString& text);

    /// From then on the field shows its message.
    Q_INVOKABLE void leaveField();
    Q_INVOKABLE void setWatchdogs();
    Q_INVOKABLE void close();

private:
    void start() override;
    QString validateWatchdogTime() const;

    QString watchdogTime_;
    bool fieldLeft_ = false;
};

} // namespace vumo::field
