#include "editor/ui/print/print_preview.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>

#include "editor/model/data_folders.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/print/page_views.hpp"
#include "editor/ui/print/printer_setup.hpp"
#include "editor/ui/tree/tree_view.hpp"
#include "platform/processes/process.hpp"

namespace vumo::editor {
namespace {

constexpr std::pair<const char*, TZoom> Zooms[] = {
    {"%50", {50}},
    {"%100", {100}},
    {"%150", {150}},
    {"%200", {200}},
    {"Page Width", {.FitWidth = true}},
    {"Page Height", {.FitHeight = true}},
    {"Whole Page", {.FitWidth = true, .FitHeight = true}},
};

/// Shows the hourglass, and what is going on in the caption, for as long as the result lives.
[[nodiscard]] auto ShowBusy(QWidget& window, const QString& title, const QString& activity) {
    window.setWindowTitle(title + " - " + activity);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([&window, title] {
        QApplication::restoreOverrideCursor();
        window.setWindowTitle(title);
    });
}

} // namespace

TFrmPrintPreview::TFrmPrintPreview(QWidget& owner, TDNodeVirtualStringTree& tree, QString projectFileName)
    : QDialog(&owner, Qt::Window),
      FTree(tree),
      FTitle(owner.windowTitle()),
      FProjectFileName(std::move(projectFileName)),
      ThumbnailPreview1(new TThumbnailView(FDocument)),
      PrintPreview(new TPageView(FDocument)),
      PageNavigator(new QTabBar) {
    resize(owner.size());
    setWindowState(Qt::WindowMaximized);
    FPrinter.setDocName(FTitle);
    FPrinter.setFullPage(true);
    FOptions.OnlySelected = tree.SelectedRows().size() > 1;

    auto* row = new QHBoxLayout;
    row->addWidget(ThumbnailPreview1);
    row->addLayout(CreatePageArea(), 1);
    row->addLayout(CreateOptionPanel());
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(CreateButtons());
    GeneratePages();
}

QLayout* TFrmPrintPreview::CreatePageArea() {
    PageNavigator->setShape(QTabBar::RoundedSouth);
    PageNavigator->setExpanding(false);
    QFont bold = PageNavigator->font();
    bold.setBold(true);
    PageNavigator->setFont(bold);
    connect(PageNavigator, &QTabBar::currentChanged, this, &TFrmPrintPreview::ShowPage);
    connect(ThumbnailPreview1, &QListWidget::currentRowChanged, this, &TFrmPrintPreview::ShowPage);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(PrintPreview);
    column->addWidget(PageNavigator);
    return column;
}

QLayout* TFrmPrintPreview::CreateOptionPanel() {
    auto* annotation = new QCheckBox("Show Printer's printable boundary");
    annotation->setChecked(true);
    connect(annotation, &QCheckBox::toggled, PrintPreview, &TPageView::SetAnnotated);
    QCheckBox* selection = CreateOption("Print only selected component(s)", &TPrintOptions::OnlySelected);

    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel("Columns to print"));
    column->addWidget(CreateColumnList());
    column->addWidget(new QLabel("Zoom"));
    column->addWidget(CreateZoomList());
    column->addWidget(CreateOption("Grayscale", &TPrintOptions::Grayscale));
    column->addWidget(annotation);
    column->addWidget(selection);
    column->addWidget(CreateOption("Expand Collapsed Nodes", &TPrintOptions::ExpandCollapsed));
    column->addWidget(CreateOption("Print Column Separators", &TPrintOptions::ColumnSeparators));
    column->addWidget(CreateOption("Print Row Separators", &TPrintOptions::RowSeparators));
    column->addWidget(CreateOption("Print Header", &TPrintOptions::Header));
    column->addWidget(CreateOption("On each page", &TPrintOptions::HeadingsOnEachPage));
    column->addStretch(1);
    if (FTree.SelectedRows().empty()) {
        selection->hide();
    }
    return column;
}

QWidget* TFrmPrintPreview::CreateColumnList() {
    auto* list = new QListWidget;
    for (const TTreeColumn& column : FTree.Columns()) {
        FOptions.Columns.push_back(!FTree.isColumnHidden(list->count()));
        auto* item = new QListWidgetItem(column.Caption.isEmpty() ? "(No Title)" : column.Caption, list);
        item->setCheckState(FOptions.Columns.back() ? Qt::Checked : Qt::Unchecked);
    }
    connect(list, &QListWidget::itemChanged, this, [this, list](const QListWidgetItem* item) {
        FOptions.Columns[list->row(item)] = item->checkState() == Qt::Checked;
        GeneratePages();
    });
    return list;
}

QWidget* TFrmPrintPreview::CreateZoomList() {
    auto* list = new QComboBox;
    for (const auto& [caption, zoom] : Zooms) {
        list->addItem(caption);
    }
    connect(list, &QComboBox::currentIndexChanged, this,
            [this](int index) { PrintPreview->SetZoom(Zooms[index].second); });
    list->setCurrentText("%100");
    return list;
}

QCheckBox* TFrmPrintPreview::CreateOption(const QString& caption, bool TPrintOptions::* option) {
    auto* box = new QCheckBox(caption);
    box->setChecked(FOptions.*option);
    connect(box, &QCheckBox::toggled, this, [this, option](bool ticked) {
        FOptions.*option = ticked;
        GeneratePages();
    });
    return box;
}

QWidget* TFrmPrintPreview::CreateButtons() {
    auto* buttons = new QDialogButtonBox;
    const auto add = [&](const QString& caption, auto onClick) {
        QPushButton* button = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, onClick);
        return button;
    };
    add("Select Printer", [this] {
        if (EditPrinterSetup(this, FPrinter)) {
            GeneratePages();
        }
    });
    PrintButton = add("Print", &TFrmPrintPreview::Print);
    add("PDF", &TFrmPrintPreview::SavePdf);
    add("Close", &QDialog::accept);
    return buttons;
}

void TFrmPrintPreview::GeneratePages() {
    const auto busy = ShowBusy(*this, FTitle, "Creating pages...");
    FDocument = LayOutTree(FTree, FOptions, FTitle, FPrinter.pageLayout());

    const int pageCount = static_cast<int>(FDocument.Pages.size());
    const int page = std::clamp(PageNavigator->currentIndex(), 0, pageCount - 1);
    const QSignalBlocker quietTabs(PageNavigator);
    const QSignalBlocker quietThumbnails(ThumbnailPreview1);
    while (PageNavigator->count() < pageCount) {
        PageNavigator->addTab(QString::number(PageNavigator->count() + 1));
    }
    while (PageNavigator->count() > pageCount) {
        PageNavigator->removeTab(PageNavigator->count() - 1);
    }
    ThumbnailPreview1->DocumentChanged();
    ShowPage(page);
    // Without a printer, Qt falls back to writing PDF.
    PrintButton->setEnabled(FPrinter.outputFormat() == QPrinter::NativeFormat);
}

void TFrmPrintPreview::ShowPage(int index) {
    PageNavigator->setCurrentIndex(index);
    ThumbnailPreview1->setCurrentRow(index);
    PrintPreview->ShowPage(index);
}

void TFrmPrintPreview::Print() {
    try {
        const auto busy = ShowBusy(*this, FTitle, "Preparing to print...");
        FDocument.PrintTo(FPrinter);
        accept();
    } catch (const EModelError& error) {
        AddLogMessage({}, ltError, 0, error.what(), true);
    }
}

void TFrmPrintPreview::SavePdf() const {
    // The name of a project that was never saved is no file name.
    const QString proposed =
        FProjectFileName.contains(u'<') ? GetProjectFolder() : ChangeFileExt(FProjectFileName, ".pdf");
    const QString fileName = ChooseFileToSave(proposed, "PDF Files (*.pdf)", "pdf", "Save...");
    const QString question = QString("File %1 exists. Overwrite?").arg(ExtractFileName(fileName));
    if (fileName.isEmpty() ||
        (QFile::exists(fileName) && !Host().Ask(question, "Print to PDF", TQuestionButtons::OkCancel))) {
        return;
    }
    try {
        FDocument.SaveAsPdf(fileName);
    } catch (const EModelError& error) {
        AddLogMessage({}, ltError, 0, QString("The PDF file was not saved. %1").arg(error.what()), true);
        return;
    }
    // The file is there, whether or not the desktop has a viewer for it.
    std::ignore = platform::open_file(fileName.toStdString());
}

} // namespace vumo::editor
