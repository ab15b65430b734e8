#include "editor/ui/exchange/export_form.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>

#include "editor/model/data_folders.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/exchange/format_boxes.hpp"

namespace vumo::editor {
namespace {

bool AskAndExport(const TDNode& root, const TExportSettings& settings) {
    const QString fileName =
        ChooseFileToSave(GetProjectFolder(), "Tab Separated Text (*.txt);;Comma Separated Text (*.csv)", "txt");
    return !fileName.isEmpty() && Guarded([&] { return ExportTable(root, fileName, settings); });
}

} // namespace

TExportForm::TExportForm(QWidget* owner, const TDNode& rootComp) : QDialog(owner) {
    setWindowTitle("Export");

    const TExportSettings defaults;
    auto* dataFormat = new TDataFormatBox(defaults.Format);
    auto* fileFormat = new TFileFormatBox;
    auto* header = new QCheckBox("Header in first row");
    header->setChecked(defaults.Header);
    auto* quote = new QCheckBox(R"(Enclose words within " ")");
    quote->setChecked(defaults.Quote);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Save", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [=, this, &rootComp] {
        if (AskAndExport(rootComp,
                         {dataFormat->Format(), fileFormat->Separator(), header->isChecked(), quote->isChecked()})) {
            accept();
        }
    });

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(dataFormat, 0, 0);
    grid->addWidget(fileFormat, 0, 1);
    grid->addWidget(header, 1, 0, 1, 2);
    grid->addWidget(quote, 2, 0, 1, 2);
    grid->addWidget(buttons, 3, 0, 1, 2);
}

} // namespace vumo::editor
