#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// The commands of the search bar that act on all modules at once.
class CommandsModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isStartingFunctionTest READ isStartingFunctionTest NOTIFY changed)
    Q_PROPERTY(bool isResettingDetectors READ isResettingDetectors NOTIFY changed)
    /// Never with a VR2, which hands the modules a watchdog time of its own.
    Q_PROPERTY(bool canSetWatchdogs READ canSetWatchdogs NOTIFY changed)
    Q_PROPERTY(QString setWatchdogsTooltip READ setWatchdogsTooltip NOTIFY changed)

public:
    bool isStartingFunctionTest() const;
    bool isResettingDetectors() const;
    bool canSetWatchdogs() const;
    QString setWatchdogsTooltip() const;

    Q_INVOKABLE void startFunctionTest();
    Q_INVOKABLE void openResetDetectors();
    Q_INVOKABLE void openSetWatchdogs();

private:
    void start() override { followVumoState(); }
};

} // namespace vumo::field
