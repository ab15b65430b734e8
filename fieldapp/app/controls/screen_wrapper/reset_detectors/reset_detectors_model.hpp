#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Asks before all smoke detectors are reset, and follows the reset to its end.
class ResetDetectorsModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canReset READ canReset NOTIFY changed)

public:
    bool isShown() const;
    bool isResetting() const;
    double progress() const;
    QString title() const;
    bool canReset() const;

    Q_INVOKABLE void reset();
    Q_INVOKABLE void close();

private:
    void start() override;
};

} // namespace vumo::field
