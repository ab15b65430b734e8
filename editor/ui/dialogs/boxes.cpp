#include "editor/ui/dialogs/boxes.hpp"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QLabel>
#include <QSysInfo>

#include "editor/model/support/files.hpp"
#include "editor/ui/app/editor_host.hpp"

namespace vumo::editor {
namespace {

QWidget* DialogOwner() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : MainWindow();
}

QString ChooseFile(QFileDialog::AcceptMode mode, const QString& path, const QString& filter, const QString& suffix,
                   const QString& title = {}) {
    QFileDialog dialog(DialogOwner(), title, path, filter);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(suffix);
    // Whoever picks "Comma Separated Text (*.csv)" expects a name that ends so.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        const QString extension = chosen.section("*.", -1).chopped(1);
        dialog.setDefaultSuffix(chosen.count("*.") == 1 ? extension : suffix);
    });
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QMessageBox::StandardButton ShowBox(const QString& text, const QString& caption, QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption.isEmpty() ? QApplication::applicationName() : caption, text, buttons, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowExceptionReport(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), error.what(), QMessageBox::Ok,
                    DialogOwner());
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(QString("Error: %1\nTime: %2\nVersion: %3\nSystem: %4")
                            .arg(error.what(), QDateTime::currentDateTime().toString(Qt::ISODate), GetFileVersionText(),
                                 QSysInfo::prettyProductName()));
    box.exec();
}

QString ChooseFileToOpen(const QString& path, const QString& filter, const QString& suffix) {
    return ChooseFile(QFileDialog::AcceptOpen, path, filter, suffix);
}

QString ChooseFileToSave(const QString& path, const QString& filter, const QString& suffix, const QString& title) {
    return ChooseFile(QFileDialog::AcceptSave, path, filter, suffix, title);
}

QLabel* PlainLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString PlainToolTip(const QString& text) {
    return text.isEmpty() ? QString() : "<p style='white-space:pre-wrap'>" + text.toHtmlEscaped() + "</p>";
}

QString PlainCaption(QString text) {
    return text.replace(u'&', "&&");
}

} // namespace vumo::editor
