#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <map>
#include <span>

#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/hint_display.hpp"
#include "editor/ui/files/file_menu_handler.hpp"
#include "editor/ui/files/recent_files.hpp"
#include "editor/ui/views/smoke_control_context.hpp"

class QLabel;

namespace vumo::editor {

struct TCommand;

/// The editor's main window. It owns the options and the project. What its menus do is listed in commands.cpp.
class TMainForm : public QMainWindow {
    // First, so that the model has its host for as long as anything below lives.
    TEditorHost FHost;

public:
    /// Posting an event of this type does what Exit does.
    static constexpr auto CloseRequest = static_cast<QEvent::Type>(34487);

    /// Reads the options.
    TMainForm();
    /// Saves the options.
    ~TMainForm() override;

    TSmokeControlContext Context;
    TFileMenuHandler FileMenuHandler1;

    /// Shows the window with that project, or with a new one when there is no such file.
    void Start(const QString& fileName = {});

    /// A command by its name in Commands(). Throws for an unknown name.
    QAction& Action(std::string_view name) const;
    TSmokeControlPageControl& Pane(int index) const;
    /// Shows the second pane in that direction from the first, or hides it when it is there already.
    void ToggleSplit(Qt::Orientation orientation);

    /// The project's file name without its folder.
    const QString& CaptionFileName() const { return FCaptionFileName; }
    bool IsDirty() const { return FileMenuHandler1.IsDirty; }
    void SetIsDirty(bool value);
    /// Saves the project, after asking when it has no file yet. False when it is not on disk as it stands.
    bool SaveBeforeCompile();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateBars();
    void AddCommands(QWidget& bar, std::span<const char* const> names);
    void Execute(const TCommand& command);
    void UpdateUndoActions();
    void UpdateCaption();
    void OnlineTimerTimer() const;

    // main_form_files.cpp
    void LoadOptions();
    void BeforeOptionsEdit();
    void AfterOptionsEdit();
    void SetUpFileMenu();
    void NewProject();
    bool OpenProject(const QString& fileName);
    bool SaveProject(const QString& fileName);

    // After the context, which their views must not outlive.
    QSplitter Splitter1;
    QMenu Reopen1;
    TRecentFiles FRecentFiles;
    QTimer OnlineTimer;
    THintDisplay FHintDisplay{[this] { return Context.HintHidePause(); }};
    std::map<std::string_view, QAction*> FActions;
    QLabel* FDirtyPanel = nullptr;
    QLabel* FFileNamePanel = nullptr;
    QString FCaptionFileName;
    QString OptionsFileName;
};

} // namespace vumo::editor
