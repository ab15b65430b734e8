#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "editor/model/check/check_window.hpp"
#include "editor/model/download/transfer_window.hpp"

namespace vumo::editor::test {

struct TRecordingCheckWindow : ICheckWindow {
    QStringList Lines;
    QString ProjectFileName;

    void AddLine(const QString& line) override { Lines += line; }
    void FilesGenerated(const QString& projectFileName) override { ProjectFileName = projectFileName; }
};

struct TRecordingTransferWindow : ITransferWindow {
    bool Shown = false;
    bool Abort = false;
    std::vector<int> Percents;
    /// What happens while the window handles its events.
    std::function<void()> OnProgress = [] {};

    void BeginTransfer(const QString&) override { Shown = true; }
    void ShowProgress(int percent) override {
        Percents.push_back(percent);
        OnProgress();
    }
    bool Aborted() const override { return Abort; }
    void EndTransfer() override { Shown = false; }
};

} // namespace vumo::editor::test
