#pragma once

#include <optional>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// One value of the central unit's tables. It is quiet while other values change.
class StatusValueModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Field field READ field WRITE setField NOTIFY changed)
    /// Some kinds of configuration lack some rows.
    Q_PROPERTY(bool applies READ applies NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(Tone tone READ tone NOTIFY changed)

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

    struct Value {
        QString text;
        Tone tone = Plain;

        bool operator==(const Value&) const = default;
    };

    Field field() const { return field_; }
    bool applies() const { return value_.has_value(); }
    QString text() const { return value_.value_or(Value()).text; }
    Tone tone() const { return value_.value_or(Value()).tone; }

    void setField(Field field);

signals:
    /// A value that was shown has been replaced by another.
    void updated();

private:
    void start() override;
    std::optional<Value> getValue() const;
    void refresh();

    Field field_ = ComPort;
    std::optional<Value> value_;
};

} // namespace vumo::field
