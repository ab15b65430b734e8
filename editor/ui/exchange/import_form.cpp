#include "editor/ui/exchange/import_form.hpp"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include "editor/model/data_folders.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/exchange/format_boxes.hpp"
#include "editor/ui/log/error_log.hpp"
#include "editor/ui/log/log_forms.hpp"

namespace vumo::editor {
namespace {

constexpr int GridColumns = 7;
constexpr int MemoHeight = 110;
/// Room for the window's title bar and border.
constexpr int FrameHeight = 80;

constexpr const char* ImportFilter =
    "Text Files (*.txt,*.csv) (*.txt *.csv);;Text File (*.txt);;CSV File (*.csv);;All files(*)";

} // namespace

TImportForm::TImportForm(QWidget* owner, TDNode& rootComp)
    : QDialog(owner),
      StringGrid1(new QTableWidget(0, GridColumns)),
      Memo1(new QPlainTextEdit),
      FireCellComboBox(new QComboBox),
      RootComp(rootComp),
      FDataFormat(new TDataFormatBox(effComponents)),
      FFileFormat(new TFileFormatBox),
      FHeader(new QCheckBox("Header in first row")) {
    setWindowTitle("Import");
    resize(980, screen()->availableGeometry().height() - FrameHeight);

    SetUpGrid();
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(MemoHeight);
    FireCellComboBox->setEditable(true);
    // Completing "Cell 1" to "Cell 10" would send the rows to another cell than the one typed.
    FireCellComboBox->setCompleter(nullptr);
    for (const TFireCell* cell : RootComp.AllOfType<TFireCell>()) {
        FireCellComboBox->addItem(cell->GetName());
    }
    FireCellComboBox->setCurrentIndex(FireCellComboBox->count() - 1);

    const auto reload = [this] { LoadFile(FileName); };
    FDataFormat->OnChange(reload);
    FFileFormat->OnChange(reload);
    connect(FHeader, &QCheckBox::toggled, this, reload);

    auto* column = new QVBoxLayout(this);
    column->addWidget(StringGrid1, 1);
    column->addWidget(Memo1);
    column->addLayout(CreatePanel());
}

void TImportForm::SetUpGrid() {
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setWordWrap(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    StringGrid1->horizontalHeader()->setSectionsMovable(true);
    // The titles stay where they are, so that a column's data comes under another one.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, &TImportForm::ShowTitles);
}

QLayout* TImportForm::CreatePanel() {
    auto* fireCell = new QVBoxLayout;
    fireCell->addWidget(new QLabel("Fire Cell (default)"));
    fireCell->addWidget(FireCellComboBox);
    fireCell->addWidget(FHeader);

    auto* position = new QLabel;
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this, position](int row, int column) {
        const int place = StringGrid1->visualColumn(column) + 1;
        position->setText(QString("Line: %1 Row: %2").arg(row + FirstDataRowNumber).arg(place));
    });
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Import", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TImportForm::Import);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* corner = new QVBoxLayout;
    corner->addWidget(position, 1, Qt::AlignRight | Qt::AlignTop);
    corner->addWidget(buttons);

    auto* panel = new QHBoxLayout;
    panel->addWidget(FDataFormat);
    panel->addWidget(FFileFormat);
    panel->addLayout(fireCell, 1);
    panel->addLayout(corner, 1);
    return panel;
}

bool TImportForm::LoadFile(const QString& fileName) {
    FileName = fileName;
    Memo1->appendPlainText("Loading " + fileName);
    StringGrid1->setRowCount(0);
    ShowTitles();
    const auto rows = LoadStringList(fileName, FFileFormat->Separator(), FHeader->isChecked());
    if (!rows) {
        return false;
    }
    StringGrid1->setRowCount(static_cast<int>(rows->size()));
    QStringList numbers;
    for (int row = 0; row < rows->size(); ++row) {
        numbers += QString::number(row + FirstDataRowNumber);
        for (int place = 0; place < GridColumns; ++place) {
            StringGrid1->setItem(row, StringGrid1->horizontalHeader()->logicalIndex(place),
                                 new QTableWidgetItem(rows->at(row).value(place)));
        }
    }
    StringGrid1->setVerticalHeaderLabels(numbers);
    return true;
}

void TImportForm::ShowTitles() {
    const QStringList titles = ImportHeader(FDataFormat->Format());
    for (int column = 0; column < GridColumns; ++column) {
        StringGrid1->setHorizontalHeaderItem(column,
                                             new QTableWidgetItem(titles.value(StringGrid1->visualColumn(column))));
    }
}

TTableRows TImportForm::GridRows() const {
    TTableRows rows(StringGrid1->rowCount(), QStringList(GridColumns));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            rows[row][StringGrid1->visualColumn(column)] = StringGrid1->item(row, column)->text();
        }
    }
    return rows;
}

void TImportForm::Import() {
    const TImportList list{GridRows(), FDataFormat->Format(), FireCellComboBox->currentText()};
    const auto addErrorLine = [this](const QString& line) { Memo1->appendPlainText(line); };
    const std::size_t messagesBefore = ErrorLog().Items().size();
    if (!Guarded([&] { return DoImportStringGrid(RootComp, list, addErrorLine); })) {
        return;
    }
    accept();
    if (ErrorLog().Items().size() > messagesBefore) {
        ShowMessagesWindow();
    }
}

void TImportForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int width = StringGrid1->contentsRect().width() - StringGrid1->verticalHeader()->sizeHint().width() -
                      StringGrid1->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < GridColumns; ++column) {
        StringGrid1->setColumnWidth(column, width / GridColumns);
    }
}

void ImportList(QWidget* owner, TDNode& root) {
    QString& importPath = ProgramOptions().ImportPath;
    const QString folder = QFileInfo(importPath).isDir() ? importPath : GetProjectFolder();
    for (;;) {
        const QString fileName = ChooseFileToOpen(folder, ImportFilter, "txt");
        if (fileName.isEmpty()) {
            return;
        }
        TImportForm form(owner, root);
        if (form.LoadFile(fileName)) {
            if (form.exec() == QDialog::Accepted) {
                importPath = QFileInfo(fileName).absolutePath() + u'/';
            }
            return;
        }
    }
}

} // namespace vumo::editor
