#include "editor/ui/dialogs/boxes.hpp"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QSysInfo>

#include "editor/model/support/files.hpp"
#include "editor/ui/app/editor_host.hpp"

namespace vumo::editor {
namespace {

/// Room in a title bar for the window's icon and buttons, beside the title itself.
constexpr int TitleBarExtras = 120;

QWidget* DialogOwner() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : MainWindow();
}

/// A box is as wide as its text, and the window manager would cut a longer title short.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarExtras;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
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
    MakeRoomForTitle(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowExceptionReport(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), error.what(), QMessageBox::Ok,
                    DialogOwner());
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(QString("Error: %1\nTime: %2\nVersion: %3\nSystem: %4")
                            .arg(error.what(), QDateTime::currentDateTime().toString(Qt::ISODate), GetFileVersionText(),
                                 QSysInfo::prettyProductName()));
    // Last, since the details lay the box out anew.
    MakeRoomForTitle(box);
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
