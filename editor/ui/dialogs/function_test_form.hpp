#pragma once

#include <QDialog>

#include "editor/model/smoke/function_test.hpp"

class QButtonGroup;
class QListWidget;

namespace vumo::editor {

/// The dialog "Damper Function Test Settings". It edits the choice as the user goes; "Save" accepts it.
class TDamperFunctionTestForm : public QDialog {
public:
    TDamperFunctionTestForm(QWidget* owner, TDamperFunctionTestChoice& choice);

private:
    QLayout* CreateModes();
    QWidget* CreateSchedule();
    QLayout* CreateCellList();
    void ShowSchedule();
    void ShowTicks();

    TDamperFunctionTestChoice& FChoice;
    /// A box's ID is the mask of its day.
    QButtonGroup* FDays = nullptr;
    QWidget* FSchedule = nullptr;
    QListWidget* FCells = nullptr;
};

} // namespace vumo::editor
