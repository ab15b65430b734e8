#include "editor/ui/compile/check_form.hpp"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "editor/model/context/context.hpp"
#include "editor/model/support/files.hpp"
#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/dialogs/user_manual.hpp"
#include "editor/ui/log/error_frame.hpp"
#include "platform/processes/process.hpp"

namespace vumo::editor {
namespace {

/// The window can outlast the project that it was opened for, so this asks the unit of the present one.
void ShowUnitChecksum(QWidget& window) {
    Guarded([] { ShowBox(DescribeUnitChecksum(*CurrentContext()->GetSystemRoot())); });
    // The box has handed the keyboard to the main window.
    window.activateWindow();
}

} // namespace

TCheckForm::TCheckForm(QWidget* owner) : QDialog(owner), Memo1(new QPlainTextEdit) {
    setWindowTitle("Check Project");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(780, 640);

    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(new TFrame1);
    splitter->addWidget(Memo1);
    splitter->setSizes({height() / 3, height() * 2 / 3});

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Close", QDialogButtonBox::RejectRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->addButton("Help", QDialogButtonBox::HelpRole), &QPushButton::clicked, this,
            [] { OpenUserManual("MessageReference"); });
    FListFileButton = buttons->addButton("Show List File", QDialogButtonBox::ActionRole);
    FListFileButton->setEnabled(false);
    connect(FListFileButton, &QPushButton::clicked, this, &TCheckForm::ShowListFile);
    connect(buttons->addButton("Get central unit checksum", QDialogButtonBox::ActionRole), &QPushButton::clicked, this,
            [this] { ShowUnitChecksum(*this); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(splitter);
    column->addWidget(buttons);
    Memo1->setFocus();
}

void TCheckForm::AddLine(const QString& line) {
    Memo1->appendPlainText(line);
}

void TCheckForm::FilesGenerated(const QString& projectFileName) {
    ProjectFileName = projectFileName;
    FListFileButton->setEnabled(true);
}

void TCheckForm::ShowListFile() const {
    if (const auto opened = platform::open_file(ChangeFileExt(ProjectFileName, ".lst").toStdString()); !opened) {
        ShowBox(QString::fromStdString(opened.error().message), {}, QMessageBox::Warning);
    }
}

} // namespace vumo::editor
