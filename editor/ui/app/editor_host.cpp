#include "editor/ui/app/editor_host.hpp"

#include <QCoreApplication>
#include <QImage>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/context/message_store.hpp"
#include "editor/model/model_classes.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/dialogs/function_test_form.hpp"
#include "editor/ui/dialogs/user_manual.hpp"
#include "editor/ui/inspector/display_properties_form.hpp"
#include "editor/ui/inspector/grid_form.hpp"
#include "editor/ui/inspector/inspector_form.hpp"
#include "editor/ui/log/error_log.hpp"
#include "editor/ui/tree/tree_context.hpp"

namespace vumo::editor {

void TStoreMessageEvent::Execute() const {
    TDNodeContext* context = TDNodeContext::GetContextByIndex(FContextIndex);
    if (!context) {
        return;
    }
    context->GetMessageStore().ExecuteMessage(FMessageID);
    // What a view lists can depend on nodes that it has no row for, and their changes reach none of its controllers.
    if (auto* trees = dynamic_cast<TDNodeVirtualStringTreeContext*>(context)) {
        trees->Refresh();
    }
}

TEditorHost::TEditorHost(QWidget& form) : FForm(form) {
    RegisterModelClasses();
    RegisterNodeClasses({&TOptions::Class()});
    FOptions = NewNode<TOptions>();
    SetHost(this);
}

TEditorHost::~TEditorHost() {
    SetHost(nullptr);
}

void TEditorHost::AddLogEntry(const TLogEntry& entry) {
    if (entry.Show) {
        ShowBox(entry.Msg);
    }
    ErrorLog().Add(entry);
}

void TEditorHost::ClearLog() {
    ErrorLog().Clear();
}

void TEditorHost::PostStoreMessage(int contextIndex, int messageID) {
    QCoreApplication::postEvent(&FForm, new TStoreMessageEvent(contextIndex, messageID));
}

void TEditorHost::ShowMessage(const QString& text, const QString& caption, TBoxIcon icon) {
    const auto errorOrNone = icon == TBoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    ShowBox(text, caption, icon == TBoxIcon::Warning ? QMessageBox::Warning : errorOrNone);
}

bool TEditorHost::Ask(const QString& text, const QString& caption, TQuestionButtons buttons) {
    if (buttons == TQuestionButtons::YesNo) {
        return ShowBox(text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    return ShowBox(text, caption, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

QString TEditorHost::AskSaveFileName(const QString& proposedPath, const QString& extension) {
    const QString suffix = extension.section(u'.', -1);
    return ChooseFileToSave(proposedPath, QString("%1 files (*.%2)").arg(suffix.toUpper(), suffix), suffix);
}

void TEditorHost::ShowProperties(TDNode& node, TPropertyWindow window) {
    switch (window) {
    case TPropertyWindow::Inspector:
        TInspectorForm(&FForm, node).exec();
        break;
    case TPropertyWindow::Grid:
        TInspector2Form(&FForm, node).exec();
        break;
    case TPropertyWindow::List:
        TDisplayPropertiesForm(&FForm, node).exec();
        break;
    }
}

bool TEditorHost::EditFunctionTest(TDamperFunctionTestChoice& choice) {
    return TDamperFunctionTestForm(&FForm, choice).exec() == QDialog::Accepted;
}

bool TEditorHost::OpenUserManual(const QString& bookmark) {
    return editor::OpenUserManual(bookmark);
}

std::optional<TPicture> TEditorHost::DecodePicture(const QByteArray& file) {
    const QImage image = QImage::fromData(file).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        return std::nullopt;
    }
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constBits());
    return TPicture{image.width(), image.height(), {pixels, pixels + qsizetype{image.width()} * image.height()}};
}

QWidget* MainWindow() {
    auto* host = dynamic_cast<TEditorHost*>(&Host());
    return host ? &host->FForm : nullptr;
}

TOptions& ProgramOptions() {
    return *dynamic_cast<TEditorHost&>(Host()).FOptions;
}

TDNodeContext* CurrentContext() {
    auto* host = dynamic_cast<TEditorHost*>(&Host());
    return host ? host->CurrentContext : nullptr;
}

} // namespace vumo::editor
