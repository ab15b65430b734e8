#pragma once

#include <QAbstractAnimation>
#include <chrono>
#include <optional>

#include <QtQml/qqmlregistration.h>

#include "fieldapp/app/vumo/records/ids.hpp"

namespace vumo::field {

/// Shows a recent event: `value` is 1 when it happens, stays there for a while, and then falls evenly to 0.
///
/// It is keyed to the event's time, so a view that is built later joins in where the others are.
class EventFade : public QAbstractAnimation {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double value READ value NOTIFY valueChanged)

public:
    struct Shape {
        std::chrono::milliseconds hold;
        std::chrono::milliseconds fall;
    };

    /// A value has just been read.
    static constexpr Shape readFlash{std::chrono::milliseconds(50), std::chrono::milliseconds(300)};
    /// A row or a column has just come, gone or moved.
    static constexpr Shape layoutChange{std::chrono::milliseconds(0), std::chrono::milliseconds(1000)};

    explicit EventFade(Shape shape) : shape_(shape) {}

    double value() const { return value_; }
    int duration() const override;

    /// Does nothing while the event is the same as before.
    void follow(std::optional<TimeStamp> event, TimeStamp now);

signals:
    void valueChanged();

private:
    void updateCurrentTime(int milliseconds) override;
    void setValue(double value);

    Shape shape_;
    std::optional<TimeStamp> event_;
    double value_ = 0;
};

} // namespace vumo::field
