#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <QtQml/qqmlregistration.h>

#include "fieldapp/app/state_management/clock.hpp"
#include "platform/result.hpp"

namespace vumo::field {

class GlobalStateProvider;
class Observable;
class VumoController;
class VumoState;

/// The rules, texts and timers of one view, which only binds and draws.
///
/// A view declares its model as a child, so the model and its timers go when the view goes. Properties are computed
/// from the states when they are read, and share the signal `changed`; QML passes on only the values that differ.
///
/// Derive from it by its full name, `vumo::field::ViewModel`: the type registrar finds no base class by a short one.
class ViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

public:
    /// Gives the model its application, and starts it. In a window that happens before any property is read or set.
    void attach(GlobalStateProvider& app);

signals:
    void changed();

protected:
    /// Takes the place of a constructor: from here on the accessors below work.
    virtual void start() {}

    GlobalStateProvider& app() const { return *app_; }
    const VumoState& state() const;
    VumoController& controller() const;
    Clock& clock() const;

    /// Emits `changed` whenever that state changes.
    void follow(const Observable& observed);
    /// Emits `changed` whenever `VumoState` changes in more than the contents of one row.
    void followVumoState();

    /// Logs a failure and shows it in the error dialog. Gives whether there was none.
    bool report(const platform::Result<>& result) const;

    void classBegin() override;
    void componentComplete() override {}

private:
    GlobalStateProvider* app_ = nullptr;
};

} // namespace vumo::field
