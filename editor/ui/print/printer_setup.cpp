#include "editor/ui/print/printer_setup.hpp"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace vumo::editor {
namespace {

QList<QPageSize> PaperSizes(const QString& printerName) {
    const QList<QPageSize> supported = QPrinterInfo::printerInfo(printerName).supportedPageSizes();
    const QList<QPageSize> usual{QPageSize(QPageSize::A4), QPageSize(QPageSize::A3), QPageSize(QPageSize::Letter),
                                 QPageSize(QPageSize::Legal)};
    return supported.isEmpty() ? usual : supported;
}

} // namespace

bool EditPrinterSetup(QWidget* owner, QPrinter& printer) {
    QDialog dialog(owner);
    dialog.setWindowTitle("Print Setup");

    auto* names = new QComboBox;
    names->setPlaceholderText("No printer is installed");
    names->addItems(QPrinterInfo::availablePrinterNames());
    names->setCurrentIndex(std::max(0, names->findText(printer.printerName())));
    names->setEnabled(names->count() > 0);
    names->setMinimumContentsLength(static_cast<int>(names->placeholderText().size()));

    auto* paper = new QComboBox;
    QList<QPageSize> sizes;
    const auto listSizes = [&] {
        sizes = PaperSizes(names->currentText());
        paper->clear();
        for (const QPageSize& size : std::as_const(sizes)) {
            paper->addItem(size.name());
            if (size.isEquivalentTo(printer.pageLayout().pageSize())) {
                paper->setCurrentIndex(paper->count() - 1);
            }
        }
    };
    listSizes();
    QObject::connect(names, &QComboBox::activated, &dialog, listSizes);

    auto* orientation = new QComboBox;
    orientation->insertItem(QPageLayout::Portrait, "Portrait");
    orientation->insertItem(QPageLayout::Landscape, "Landscape");
    orientation->setCurrentIndex(printer.pageLayout().orientation());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* form = new QFormLayout(&dialog);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow("Printer", names);
    form->addRow("Paper", paper);
    form->addRow("Orientation", orientation);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    printer.setPrinterName(names->currentText());
    printer.setPageSize(sizes.at(paper->currentIndex()));
    printer.setPageOrientation(static_cast<QPageLayout::Orientation>(orientation->currentIndex()));
    return true;
}

} // namespace vumo::editor
