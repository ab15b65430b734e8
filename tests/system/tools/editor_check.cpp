// Opens a project as the editor does, checks and compiles it, and saves it again: the editor's side of a round trip,
// without its windows. With an address it then downloads the configuration to that central unit through the driver
// library, as "Download to Central Unit" does.
//
//     vumo-editor-check <project.qxp> <saved.qxp> [HOST:PORT]
//
// The configuration files are written beside the project. Each line of the check goes to standard output, each entry
// of the message log to standard error, and so do the download's progress and its closing box. The exit code is 0 only
// when the project was read without a logged error, passed its check, was saved and, if asked, downloaded.

#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "editor/model/check/check_window.hpp"
#include "editor/model/context/context.hpp"
#include "editor/model/control/central_unit.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/download/transfer_window.hpp"
#include "editor/model/host.hpp"
#include "editor/model/model_classes.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace {

using namespace vumo::editor;

/// The windowless host, which also remembers whether the model has logged an error.
class TCountingHost : public THost {
public:
    bool HasErrors = false;

    void AddLogEntry(const TLogEntry& entry) override {
        HasErrors = HasErrors || entry.LogType == ltError || entry.LogType == ltSystemError;
        THost::AddLogEntry(entry);
    }
    void ShowMessage(const QString& text, const QString&, TBoxIcon) override {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
};

/// Prints each step of the meter, so that a caller sees the download go on.
class TPrintingTransferWindow : public ITransferWindow {
public:
    void BeginTransfer(const QString& pathName) override { std::printf("Transferring %s\n", qPrintable(pathName)); }
    void ShowProgress(int percent) override {
        std::printf("%d %%\n", percent);
        std::fflush(stdout);
    }
    bool Aborted() const override { return false; }
    void EndTransfer() override {}
};

class TPrintingCheckWindow : public ICheckWindow {
public:
    bool FilesWritten = false;

    void AddLine(const QString& line) override { std::puts(qPrintable(line)); }
    void FilesGenerated(const QString&) override { FilesWritten = true; }
};

int Run(const QString& projectFile, const QString& savedFile, const QString& centralUnit) {
    TCountingHost host;
    SetHost(&host);
    RegisterModelClasses();
    CopyNewerModuleFiles();

    TDNodeContext context;
    context.SetSystemRoot(NewNode<TSmokeControlProject>());
    context.LoadingFile = true;
    const bool loaded = context.GetSystemRoot()->LoadFromXmlFile(projectFile);
    context.LoadingFile = false;
    auto* control = context.GetSystemRoot()->FindChildComponentByType<TSmokeControl>();
    if (!loaded || host.HasErrors || control == nullptr) {
        std::fprintf(stderr, "Unable to open %s\n", qPrintable(projectFile));
        return 1;
    }

    TPrintingCheckWindow window;
    const bool passed = control->CheckAndCompile({.FileName = projectFile, .CaptionName = projectFile}, window);
    if (!passed || !window.FilesWritten) {
        std::fprintf(stderr, "The project did not pass its check\n");
        return 1;
    }
    context.GetSystemRoot()->SaveToXmlFile(savedFile);
    if (!centralUnit.isEmpty()) {
        auto* unit = context.GetSystemRoot()->FindChildComponentByType<TVR2>();
        const qsizetype colon = centralUnit.lastIndexOf(u':');
        if (unit == nullptr || colon < 0) {
            std::fputs("The project has no central unit, or the address no port\n", stderr);
            return 1;
        }
        unit->IP = centralUnit.left(colon);
        unit->Port = centralUnit.mid(colon + 1).toInt();
        TPrintingTransferWindow transfer;
        if (!unit->TransferToModule(ChangeFileExt(projectFile, ".cfg"), transfer)) {
            return 1;
        }
    }
    SetHost(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fputs("usage: vumo-editor-check <project.qxp> <saved.qxp> [HOST:PORT]\n", stderr);
        return 2;
    }
    try {
        return Run(arguments[1], arguments[2], arguments.value(3));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
