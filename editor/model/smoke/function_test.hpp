#pragma once

#include <QTime>
#include <array>

#include "editor/model/support/text/number_text.hpp"
#include "editor/model/tree/node.hpp"

namespace vumo::editor {

class TFireCell;

/// When a fire cell's dampers are exercised: by an input only, weekly, or else by each module's own 48-hour timer.
class TDamperFunctionTest : public TDNode {
    VUMO_NODE_CLASS(TDNode)

    static constexpr std::array DayNames{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    /// Monday, Wednesday, Friday and Sunday.
    static constexpr int DefaultWeekdays = 0b101'0101;

    static constexpr int AllWeekdays = 0b111'1111;

    /// Bit 0 is Monday.
    int Weekdays = DefaultWeekdays;
    bool Input = false;
    /// Take hour and minute from TimeOf(Time).
    TDateTime Time = 0.5;

    /// Throws EConvertError for a bit beyond Sunday, which the image would read as another mode.
    static int CheckWeekdays(int value);
    /// Refuses what CheckWeekdays refuses, but a document keeps what it holds, and the compiler reports it.
    void SetWeekdays(int value);
    /// "Mo/We/Fr/Su"
    QString WeekdaysString() const;
    /// What the views show.
    QString Summary() const;

protected:
    void Create() override;
};

/// The state of the function test dialog.
class TDamperFunctionTestChoice {
public:
    enum class TMode { Input, Schedule, LocalTimer };

    struct TCell {
        TWeak<TFireCell> Cell;
        QString Name;
        bool Ticked = false;
    };

    /// Starts from the cell's settings. It lists the cell and its siblings, with the selected ones ticked.
    TDamperFunctionTestChoice(const TFireCell& cell, const std::vector<TDNode*>& selected);

    TMode GetMode() const { return FMode; }
    /// Any mode but the schedule clears the days.
    void SetMode(TMode mode);
    void SelectAll();
    /// Gives the choice to every ticked cell.
    void Save() const;

    /// The ticked days; bit 0 is Monday.
    int Weekdays;
    QTime Time;
    std::vector<TCell> Cells;

private:
    TMode FMode = TMode::Schedule;
};

} // namespace vumo::editor
