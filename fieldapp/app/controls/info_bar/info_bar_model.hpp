#pragma once

#include <map>
#include <optional>

#include "fieldapp/app/controls/info_bar/info_bar_messages.hpp"
#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Chooses the one message of the info bar: running processes first, then results that are shown once for some
/// seconds, then lasting conditions of the bus. A timed message that is interrupted gets its whole time again.
class InfoBarModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(bool bounces READ bounces NOTIFY changed)
    /// Stays as it was while the bar slides out.
    Q_PROPERTY(Tone tone READ tone NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)

public:
    enum Tone { Primary, Warning, Error };
    Q_ENUM(Tone)

    InfoBarMode mode() const { return mode_; }
    bool isShown() const { return mode_ != InfoBarMode::hidden; }
    bool bounces() const { return mode_ == InfoBarMode::dffOpen; }
    Tone tone() const { return static_cast<Tone>(message_.tone); }
    QString text() const { return message_.text; }
    QString actionText() const { return message_.actionText; }

    Q_INVOKABLE void act();

private:
    /// A message that is shown once for each occurrence.
    struct Notice {
        bool isDismissed = false;
        std::optional<TimeStamp> occurrence;
    };

    void start() override;
    void update();
    bool rearmNotices();
    InfoBarMode getNextMode();
    void startModeTimeout();

    InfoBarMode mode_ = InfoBarMode::hidden;
    InfoBarMessage message_;
    std::map<InfoBarMode, Notice> notices_{{InfoBarMode::disconnection, {.isDismissed = true}}};
    Clock::Timer modeTimer_;
};

} // namespace vumo::field
