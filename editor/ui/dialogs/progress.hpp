#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QProgressBar;

namespace vumo::editor {

/// A modal window that runs one piece of work on the GUI thread and shows how far it has come.
class TProgressForm : public QDialog {
public:
    TProgressForm(const QString& caption, double total, const QString& labelCaption);

    /// Shows the window, runs the work, whose errors are logged, and closes the window.
    void WaitForFinish(std::function<void()> work);

    double GetProgress() const { return FProgress; }
    void SetProgress(double value);

protected:
    bool event(QEvent* event) override;

private:
    QProgressBar* ProgressBar1;
    double Total;
    double FProgress = 0;
    QElapsedTimer FSinceRepaint;
    std::function<void()> CallMethod;
};

} // namespace vumo::editor
