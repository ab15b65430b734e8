#include <QFileInfo>

#include "editor/model/data_folders.hpp"
#include "editor/model/document/documents.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/support/files.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/app/main_form.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/dialogs/progress.hpp"
#include "editor/ui/log/error_log.hpp"
#include "editor/ui/log/log_forms.hpp"

namespace vumo::editor {
namespace {

constexpr QLatin1String ProjectFilter("Smoke Control Project files (*.qxp)");

void RememberFolder(const QString& fileName) {
    ProgramOptions().ProjectFolder = QFileInfo(fileName).absolutePath() + u'/';
}

void ShowMessagesIfAny() {
    if (!ErrorLog().Items().empty()) {
        ShowMessagesWindow();
    }
}

} // namespace

void TMainForm::LoadOptions() {
    TOptions& options = ProgramOptions();
    OptionsFileName = GetAppFolder() + "Options.xml";
    options.LoadFromXmlFile(OptionsFileName);
    options.OnBeforeEdit = [this] { BeforeOptionsEdit(); };
    options.OnAfterEdit = [this] { AfterOptionsEdit(); };
    options.OnUpdateCaption = [this] { UpdateCaption(); };
    options.AfterEdit();
}

void TMainForm::BeforeOptionsEdit() {
    TOptions& options = ProgramOptions();
    options.RecentFiles = FRecentFiles.Files();
    options.ShowShortHelp = Action("ShortHelpAction").isChecked();
    options.ShowHelp = Action("FullHelpAction").isChecked();
}

void TMainForm::AfterOptionsEdit() {
    const TOptions& options = ProgramOptions();
    for (auto file = options.RecentFiles.rbegin(); file != options.RecentFiles.rend(); ++file) {
        FRecentFiles.AddFileNametoMRU(*file);
    }
    Action("ShortHelpAction").setChecked(options.ShowShortHelp && !options.ShowHelp);
    Action("FullHelpAction").setChecked(options.ShowHelp);
    // Locks and texts depend on the options.
    Context.Refresh();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != options.StayOnTop) {
        // Changing a flag hides the window.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, options.StayOnTop);
        setVisible(visible);
    }
}

void TMainForm::SetUpFileMenu() {
    TFileMenuHandler& handler = FileMenuHandler1;
    handler.NewFilename = "<New Project>";
    handler.IniFileName = GetExeFolder() + "Options.ini";
    handler.OnNew = [this] { NewProject(); };
    handler.OnOpen = [this](const QString& fileName) { return OpenProject(fileName); };
    handler.OnSave = [this](const QString& fileName) { return SaveProject(fileName); };
    handler.OnNewFormCaption = [this](const QString& fileName) {
        FCaptionFileName = ExtractFileName(fileName);
        UpdateCaption();
    };
    handler.OpenDialog = [] { return ChooseFileToOpen(GetProjectFolder(), ProjectFilter + ";;All files(*)", "qxp"); };
    handler.SaveDialog = [](const QString& proposed) {
        return ChooseFileToSave(proposed.isEmpty() ? GetProjectFolder() : proposed, ProjectFilter, "qxp");
    };
}

void TMainForm::NewProject() {
    ErrorLog().ClearAndReinit();
    Guarded([&] { Context.NewProject(); });
    SetIsDirty(false);
    ShowMessagesIfAny();
}

bool TMainForm::OpenProject(const QString& fileName) {
    ErrorLog().ClearAndReinit();
    const bool opened = Guarded([&] { return Context.NewProject(fileName); });
    if (opened) {
        RememberFolder(fileName);
    } else {
        Guarded([&] { Context.NewProject(); });
        AddLogMessage({}, ltInfo, 0, "Unable to open " + fileName, true);
    }
    SetIsDirty(false);
    FRecentFiles.AddFileNametoMRU(fileName);
    ShowMessagesIfAny();
    return opened;
}

bool TMainForm::SaveProject(const QString& fileName) {
    const TDNode& project = *Context.GetSystemRoot();
    TProgressForm progress("Save", project.ChildTypeCount(TDamperModule::Class(), true),
                           "Saving to file " + ExtractFileName(fileName));
    const TProgressProcedure countSavedDamperModule([&](const TDNode& node) {
        if (node.Is<TDamperModule>()) {
            progress.SetProgress(progress.GetProgress() + 1);
        }
    });
    bool saved = false;
    progress.WaitForFinish([&] {
        project.SaveToXmlFile(fileName);
        saved = true;
    });
    if (saved) {
        SetIsDirty(false);
        RememberFolder(fileName);
    } else {
        // The reason is in the log, where the user would not look by themselves.
        ShowMessagesWindow();
    }
    FRecentFiles.AddFileNametoMRU(fileName);
    return saved;
}

bool TMainForm::SaveBeforeCompile() {
    const QString question = "Project must be saved to disk before continue compiling. Proceed?";
    if (FileMenuHandler1.IsNew() && !Host().Ask(question, windowTitle(), TQuestionButtons::OkCancel)) {
        return false;
    }
    FileMenuHandler1.Save();
    return !IsDirty() && !FileMenuHandler1.IsNew();
}

} // namespace vumo::editor
