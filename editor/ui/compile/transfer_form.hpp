#pragma once

#include <QDialog>

#include "editor/model/download/transfer_window.hpp"

class QProgressBar;

namespace vumo::editor {

/// The progress of a download. While it shows, no other window of the editor takes input.
class TTransferForm : public QDialog, public ITransferWindow {
public:
    explicit TTransferForm(QWidget* owner);

    QProgressBar* const Meter;
    QPushButton* const AbortButton;

    void BeginTransfer(const QString& pathName) override;
    void ShowProgress(int percent) override;
    bool Aborted() const override { return Abort; }
    void EndTransfer() override { hide(); }

    /// Escape and the window's close button ask to abort. The window stays until the download has stopped.
    void reject() override { Abort = true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Abort = false;
};

} // namespace vumo::editor
