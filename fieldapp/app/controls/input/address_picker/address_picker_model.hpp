#pragma once

#include <QList>
#include <optional>

#include "fieldapp/app/controls/input/number_picker_model.hpp"
#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// A part of an address as a picker takes and reports it, and back.
constexpr int toPickerNumber(std::optional<int> part) {
    return part.value_or(noNumber);
}

constexpr std::optional<int> fromPickerNumber(int number) {
    return number == noNumber ? std::nullopt : std::optional(number);
}

/// The numbers that the address pickers offer, and those that the end of a range refuses.
class AddressPickerModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    /// The legacy groups are among them only while the settings allow it.
    Q_PROPERTY(QList<int> groups READ groups NOTIFY changed)
    Q_PROPERTY(QList<int> stations READ stations CONSTANT)

public:
    QList<int> groups() const;
    static QList<int> stations();

    Q_INVOKABLE static QList<int> groupsBefore(int startGroup);
    /// None unless the range ends in the group in which it starts.
    Q_INVOKABLE static QList<int> stationsBefore(int startGroup, int startStation, int endGroup);

    /// The stations of a group that no module may be given, because central units and factory-new modules use them.
    static QList<int> reservedStations(int group);

private:
    void start() override;
};

} // namespace vumo::field
