#include "editor/ui/dialogs/function_test_form.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimeEdit>

#include "editor/model/support/bit_fields.hpp"

namespace vumo::editor {
namespace {

using TMode = TDamperFunctionTestChoice::TMode;

/// What belongs to a radio button starts under its caption.
constexpr int Indent = 22;
constexpr int GroupSpacing = 12;

} // namespace

TDamperFunctionTestForm::TDamperFunctionTestForm(QWidget* owner, TDamperFunctionTestChoice& choice)
    : QDialog(owner), FChoice(choice) {
    setWindowTitle("Damper Function Test Settings");

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Save", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addLayout(CreateModes());
    row->addSpacing(GroupSpacing);
    row->addLayout(CreateCellList());
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(row);
    column->addWidget(buttons);
    ShowSchedule();
    ShowTicks();
}

QLayout* TDamperFunctionTestForm::CreateModes() {
    auto* column = new QVBoxLayout;
    const auto addMode = [&](TMode mode, const QString& caption) {
        auto* button = new QRadioButton(caption);
        button->setChecked(FChoice.GetMode() == mode);
        connect(button, &QRadioButton::clicked, this, [this, mode] {
            FChoice.SetMode(mode);
            ShowSchedule();
        });
        column->addWidget(button);
        return button;
    };
    addMode(TMode::Input, "Use Modbus/Digital Input only")
        ->setToolTip("Modbus/Digital Input is always active.\nThis option inactivates any schedule.");
    column->addSpacing(GroupSpacing);
    addMode(TMode::Schedule, "Use weekly schedule from central unit:");
    column->addWidget(CreateSchedule());
    column->addSpacing(GroupSpacing);
    addMode(TMode::LocalTimer, "Use local module timer (not recommended)");
    auto* note = new QLabel("Every 48 hours, counted from when\nthe local module was powered on.");
    note->setIndent(Indent);
    column->addWidget(note);
    column->addStretch();
    return column;
}

QWidget* TDamperFunctionTestForm::CreateSchedule() {
    FDays = new QButtonGroup(this);
    FDays->setExclusive(false);
    auto* days = new QHBoxLayout;
    for (const char* name : TDamperFunctionTest::DayNames) {
        auto* box = new QCheckBox(name);
        FDays->addButton(box, BitValue(days->count()));
        days->addWidget(box);
    }
    connect(FDays, &QButtonGroup::idClicked, this, [this](int day) { FChoice.Weekdays ^= day; });

    auto* time = new QTimeEdit(FChoice.Time);
    time->setDisplayFormat("HH:mm");
    connect(time, &QTimeEdit::timeChanged, this, [this](QTime value) { FChoice.Time = value; });

    FSchedule = new QWidget;
    auto* form = new QFormLayout(FSchedule);
    form->setContentsMargins(Indent, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow("Weekdays", days);
    form->addRow("Time", time);
    return FSchedule;
}

QLayout* TDamperFunctionTestForm::CreateCellList() {
    FCells = new QListWidget;
    for (const auto& cell : FChoice.Cells) {
        FCells->addItem(cell.Name);
        // The list opens with the first ticked cell in view.
        if (cell.Ticked && !FCells->currentItem()) {
            FCells->setCurrentRow(FCells->count() - 1, QItemSelectionModel::NoUpdate);
        }
    }
    connect(FCells, &QListWidget::itemChanged, this, [this](const QListWidgetItem* item) {
        FChoice.Cells[FCells->row(item)].Ticked = item->checkState() == Qt::Checked;
    });

    auto* selectAll = new QLabel("<a href='all'>Select All</a>");
    selectAll->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(selectAll, &QLabel::linkActivated, this, [this] {
        FChoice.SelectAll();
        ShowTicks();
    });

    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel("Apply to:"), 1);
    heading->addWidget(selectAll);
    auto* column = new QVBoxLayout;
    column->addLayout(heading);
    column->addWidget(FCells);
    return column;
}

void TDamperFunctionTestForm::ShowSchedule() {
    FSchedule->setEnabled(FChoice.GetMode() == TMode::Schedule);
    for (QAbstractButton* box : FDays->buttons()) {
        box->setChecked((FChoice.Weekdays & FDays->id(box)) != 0);
    }
}

void TDamperFunctionTestForm::ShowTicks() {
    for (int row = 0; row < FCells->count(); ++row) {
        FCells->item(row)->setCheckState(FChoice.Cells[row].Ticked ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace vumo::editor
