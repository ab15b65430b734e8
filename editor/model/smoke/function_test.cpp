#include "editor/model/smoke/function_test.hpp"

#include <algorithm>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/support/bit_fields.hpp"
#include "editor/model/support/errors.hpp"

namespace vumo::editor {

const TDNodeClass& TDamperFunctionTest::Class() {
    static const TDNodeClass description =
        TClassBuilder<TDamperFunctionTest>("TDamperFunctionTest")
            .Delegate()
            .Property("Weekdays", &TDamperFunctionTest::Weekdays, &TDamperFunctionTest::SetWeekdays)
            .Property("Input", &TDamperFunctionTest::Input)
            .Property("Time", &TDamperFunctionTest::Time)
            .OfType("TDateTime")
            .Build();
    return description;
}

void TDamperFunctionTest::Create() {
    Inherited::Create();
    SetHint("Function Test");
    Help = "Exercises the damper to prevent malfunction";
}

int TDamperFunctionTest::CheckWeekdays(int value) {
    if ((value & ~AllWeekdays) != 0) {
        throw EConvertError(QString("Invalid weekdays %1. Allowed values are 0..%2.").arg(value).arg(AllWeekdays));
    }
    return value;
}

void TDamperFunctionTest::SetWeekdays(int value) {
    Weekdays = IsLoading() ? value : CheckWeekdays(value);
}

QString TDamperFunctionTest::WeekdaysString() const {
    QStringList days;
    for (int day = 0; day < std::ssize(DayNames); ++day) {
        if ((Weekdays & BitValue(day)) != 0) {
            days += DayNames[day];
        }
    }
    return days.join(u'/');
}

QString TDamperFunctionTest::Summary() const {
    if (Input) {
        return "Modbus/Digital Input";
    }
    return Weekdays != 0 ? WeekdaysString() + " @" + TimeOf(Time).toString(u"HH:mm") : "Local module timer (48h)";
}

TDamperFunctionTestChoice::TDamperFunctionTestChoice(const TFireCell& cell, const std::vector<TDNode*>& selected)
    : Weekdays(cell.DamperFunctionTest->Weekdays), Time(TimeOf(cell.DamperFunctionTest->Time)) {
    if (Weekdays == 0) {
        FMode = cell.DamperFunctionTest->Input ? TMode::Input : TMode::LocalTimer;
        Weekdays = TDamperFunctionTest::DefaultWeekdays;
    }
    if (!cell.GetOwner()) {
        return;
    }
    for (const TNodePtr& child : cell.GetOwner()->Components()) {
        if (auto* sibling = ObjectAs<TFireCell>(child.get())) {
            Cells.push_back({sibling, sibling->GetName(), std::ranges::count(selected, sibling) > 0});
        }
    }
}

void TDamperFunctionTestChoice::SetMode(TMode mode) {
    FMode = mode;
    if (mode != TMode::Schedule) {
        Weekdays = 0;
    }
}

void TDamperFunctionTestChoice::SelectAll() {
    for (TCell& cell : Cells) {
        cell.Ticked = true;
    }
}

void TDamperFunctionTestChoice::Save() const {
    const int weekdays = FMode == TMode::Schedule ? Weekdays : 0;
    // A schedule without days must not fall back to the modules' own timers.
    const bool input = FMode != TMode::LocalTimer && weekdays == 0;
    for (const TCell& entry : Cells) {
        if (!entry.Ticked || !entry.Cell) {
            continue;
        }
        TDamperFunctionTest& test = *entry.Cell->DamperFunctionTest;
        if (test.Weekdays != weekdays || test.Input != input || TimeOf(test.Time) != Time) {
            test.Weekdays = weekdays;
            test.Input = input;
            test.Time = ToDateTime(Time);
            entry.Cell->Modification();
            entry.Cell->Invalidate(false, "Function test changed");
        }
    }
}

} // namespace vumo::editor
