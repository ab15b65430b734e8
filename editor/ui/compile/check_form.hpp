#pragma once

#include <QDialog>

#include "editor/model/check/check_window.hpp"

class QPlainTextEdit;

namespace vumo::editor {

/// The window "Check Project": the message log above the lines of one check. It frees itself when closed.
class TCheckForm : public QDialog, public ICheckWindow {
public:
    explicit TCheckForm(QWidget* owner);

    QPlainTextEdit* const Memo1;

    void AddLine(const QString& line) override;
    void FilesGenerated(const QString& projectFileName) override;

private:
    void ShowListFile() const;

    QPushButton* FListFileButton = nullptr;
    QString ProjectFileName;
};

} // namespace vumo::editor
