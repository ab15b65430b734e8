#pragma once

#include <chrono>
#include <optional>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// One value of the central unit's tables. It is quiet while other values change, and flashes when its own does.
class StatusValueModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Field field READ field WRITE setField NOTIFY changed)
    /// Some kinds of configuration lack some rows.
    Q_PROPERTY(bool applies READ applies NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(Tone tone READ tone NOTIFY changed)
    /// From 1 just after the value changed to 0: the strength of the band behind it.
    Q_PROPERTY(double flash READ flash NOTIFY flashChanged)

public:
    enum Field {
        ComPort,
        Baudrate,
        IpAddress,
        MacAddress,
        BusCurrent,
        VumoAddress,
        ShortedToDC,
        ShortedToAC,
        ShortedToGround,
        ConfigType,
        ProjectName,
        Checksum,
        FireCells,
        DamperModules,
        IoModules,
        ConfigStatus,
    };
    Q_ENUM(Field)

    enum Tone { Plain, Unknown, Good, Alarm };
    Q_ENUM(Tone)

    /// The flash stays at full strength for a while, and then fades evenly.
    static constexpr std::chrono::milliseconds flashHold{50};
    static constexpr std::chrono::milliseconds flashFade{300};

    struct Value {
        QString text;
        Tone tone = Plain;

        bool operator==(const Value&) const = default;
    };

    Field field() const { return field_; }
    bool applies() const { return value_.has_value(); }
    QString text() const { return value_.value_or(Value()).text; }
    Tone tone() const { return value_.value_or(Value()).tone; }
    double flash() const;

    void setField(Field field);

signals:
    void flashChanged();

private:
    void start() override;
    std::optional<Value> getValue() const;
    void refresh();
    /// Redraws the flash, once a frame while it fades.
    void animate();

    Field field_ = ComPort;
    std::optional<Value> value_;
    /// When a value that was shown was replaced by another. A value shown for the first time does not flash.
    TimeStamp lastChangeTime_;
    Clock::Timer frameTimer_;
};

} // namespace vumo::field
