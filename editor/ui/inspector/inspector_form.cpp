#include "editor/ui/inspector/inspector_form.hpp"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/inspector/object_inspector.hpp"

namespace vumo::editor {

TInspectorForm::TInspectorForm(QWidget* owner, TDNode& component)
    : QDialog(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ObjectInspector(new TObjectInspector(component)),
      FBackup(component) {
    setWindowTitle("Properties - " + component.GetName());
    resize(520, 480);

    // Enter belongs to the value that is being typed.
    auto* closeButton = new QPushButton("Save");
    closeButton->setAutoDefault(false);
    closeButton->setEnabled(false);
    auto* cancelButton = new QPushButton("Cancel");
    cancelButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    ObjectInspector->OnPropertyChanged = [closeButton] { closeButton->setEnabled(true); };

    auto* categoriesCheckBox = new QCheckBox("Arrange by categories");
    categoriesCheckBox->setChecked(Options().ArrangePropertiesByCategory);
    connect(categoriesCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        ProgramOptions().ArrangePropertiesByCategory = checked;
        ObjectInspector->Arrange(checked);
    });
    ObjectInspector->Arrange(categoriesCheckBox->isChecked());

    auto* panel = new QHBoxLayout;
    panel->addWidget(categoriesCheckBox, 1);
    panel->addWidget(closeButton);
    panel->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(ObjectInspector);
    column->addLayout(panel);
}

void TInspectorForm::done(int result) {
    // An editor that is still open would write its value after the node has been put back.
    ObjectInspector->EndEdit();
    Guarded([&] { FBackup.Finish(result == Accepted); });
    QDialog::done(result);
}

} // namespace vumo::editor
