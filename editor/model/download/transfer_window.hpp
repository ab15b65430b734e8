#pragma once

#include <QString>

namespace vumo::editor {

/// Shows the progress of a download. The download blocks the GUI thread, so the window handles the pending events in
/// BeginTransfer and ShowProgress. It must be modal: the project has to outlive the download.
class ITransferWindow {
public:
    virtual ~ITransferWindow() = default;

    /// Shows the window for that file. A download that is refused beforehand never calls this.
    virtual void BeginTransfer(const QString& pathName) = 0;
    virtual void ShowProgress(int percent) = 0;
    /// Whether the user has asked to stop.
    virtual bool Aborted() const = 0;
    /// Closes the window, before the result is shown.
    virtual void EndTransfer() = 0;
};

} // namespace vumo::editor
