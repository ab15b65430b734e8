#pragma once

#include <QProcess>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Runs the system's ping program against the form's address, and keeps its output until that has faded away.
class PingModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isPinging READ isPinging NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool buttonIsEnabled READ buttonIsEnabled NOTIFY changed)
    Q_PROPERTY(QString buttonTooltip READ buttonTooltip NOTIFY changed)

    Q_PROPERTY(QString output READ output NOTIFY changed)
    Q_PROPERTY(bool showsOutput READ showsOutput NOTIFY changed)
    /// The output goes when it has been fading for `fadeOutDuration` milliseconds.
    Q_PROPERTY(bool isFading READ isFading NOTIFY changed)
    Q_PROPERTY(int fadeOutDuration READ fadeOutDuration CONSTANT)

public:
    ~PingModel() override;

    bool isPinging() const { return isPinging_; }
    QString buttonText() const;
    bool buttonIsEnabled() const;
    QString buttonTooltip() const;
    QString output() const { return pingOutput_; }
    bool showsOutput() const { return isPinging_ || !pingOutput_.isEmpty(); }
    bool isFading() const { return fadeOutTimer_ != nullptr; }
    static int fadeOutDuration();

    Q_INVOKABLE void pressButton();
    /// The pointer holds the output for as long as it rests on it.
    Q_INVOKABLE void setHoveringOutput(bool isHovering);

private:
    void start() override;
    QString ipAddress() const;
    void startPing();
    void cancelPing();
    void readOutput();
    void finish();
    void updateFade();

    QProcess pingProcess_;
    QString pingOutput_;
    bool isPinging_ = false;
    bool isHoveringPingOutput_ = false;
    Clock::Timer fadeOutTimer_;
};

} // namespace vumo::field
