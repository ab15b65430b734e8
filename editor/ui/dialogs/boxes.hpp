#pragma once

#include <QMessageBox>
#include <exception>

class QLabel;

// The standard dialogs. All are modal and belong to the window that the user works in.
namespace vumo::editor {

/// The text is never taken as markup. An empty caption stands for the program's title.
QMessageBox::StandardButton ShowBox(const QString& text, const QString& caption = {},
                                    QMessageBox::Icon icon = QMessageBox::NoIcon,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok);

/// For an error that no handler has dealt with.
void ShowExceptionReport(const std::exception& error);

/// `path` is a folder or a proposed file; `suffix` is added to a name without one. Empty when cancelled.
QString ChooseFileToOpen(const QString& path, const QString& filter, const QString& suffix);
/// The same. It does not ask before overwriting.
QString ChooseFileToSave(const QString& path, const QString& filter, const QString& suffix, const QString& title = {});

/// A label whose text is never taken as markup.
QLabel* PlainLabel(const QString& text = {});
/// The tool tip that shows exactly this text.
QString PlainToolTip(const QString& text);
/// The menu caption that shows exactly this text.
QString PlainCaption(QString text);

} // namespace vumo::editor
