#include "editor/ui/log/log_forms.hpp"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/dialogs/user_manual.hpp"
#include "editor/ui/log/error_frame.hpp"

namespace vumo::editor {
namespace {

void ConfirmAndClear() {
    if (Host().Ask("Clear all messages?", "Control System Messages", TQuestionButtons::OkCancel)) {
        ClearLog();
    }
}

QString Report(const TLogItem& item, const TDNode* component) {
    QString text = item.Text() + "\n\n";
    if (component) {
        text += QString("Component \"%1\" (%2)\n\n").arg(component->GetName(), component->ClassName());
    }
    if (!item.Details.isEmpty()) {
        text += "Log details:\n" + item.Details + "\n\n";
    }
    // No call stack is recorded with an entry.
    return text + "Call stack when added to log:\nNo details available";
}

} // namespace

// Its owner keeps it above the main window. Above every window, it would hide the questions that block it.
TLogForm::TLogForm(QWidget* owner) : QDialog(owner) {
    setWindowTitle("Messages");
    resize(760, 340);

    auto* buttons = new QDialogButtonBox;
    QPushButton* closeButton = buttons->addButton("Close", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->addButton("Clear", QDialogButtonBox::ActionRole), &QPushButton::clicked, this, ConfirmAndClear);
    connect(buttons->addButton("Help", QDialogButtonBox::HelpRole), &QPushButton::clicked, this,
            [] { OpenUserManual("MessageReference"); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(new TFrame1);
    column->addWidget(buttons);
    closeButton->setDefault(true);
}

TLogDetailsForm::TLogDetailsForm(QWidget* owner, const TLogItem& item, const TDNode* component) : QDialog(owner) {
    setWindowTitle("Log Message Error Report");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 320);

    auto* memo = new QPlainTextEdit(Report(item, component));
    memo->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons->addButton("Copy", QDialogButtonBox::ActionRole), &QPushButton::clicked, this,
            [memo] { QGuiApplication::clipboard()->setText(memo->toPlainText()); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(memo);
    column->addWidget(buttons);
}

void ShowMessagesWindow() {
    static QPointer<TLogForm> form;
    if (!form) {
        form = new TLogForm(MainWindow());
    }
    form->show();
    form->raise();
}

} // namespace vumo::editor
