#include "editor/ui/app/main_form.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "editor/model/context/undo.hpp"
#include "editor/model/control/central_unit.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/support/files.hpp"
#include "editor/ui/app/commands.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/app/images.hpp"
#include "editor/ui/dialogs/boxes.hpp"

namespace vumo::editor {
namespace {

constexpr int ToolImageSize = 24;
constexpr int DirtyPanelWidth = 100;
constexpr int SplitterWidth = 3;
constexpr std::chrono::seconds OnlinePollInterval{1};

void SetStepHint(QAction& action, const QString& hint, const QString& stepName) {
    action.setToolTip(stepName.isEmpty() ? hint : hint + " (" + stepName + ")");
}

} // namespace

TMainForm::TMainForm()
    : FHost(*this),
      Context(*this),
      Reopen1("Reopen"),
      FRecentFiles(Reopen1, [this](const QString& fileName) { FileMenuHandler1.Reopen(fileName); }) {
    setWindowIcon(NamedImage("application"));
    resize(1200, 760);
    setContextMenuPolicy(Qt::NoContextMenu);
    CopyNewerModuleFiles();
    CreateActions();
    CreateBars();
    LoadOptions();
    SetUpFileMenu();

    FHost.CurrentContext = &Context;
    Context.OnModified = [this] { SetIsDirty(Context.GetModified()); };
    Context.GetUndoRedo().SetOnChange([this] { UpdateUndoActions(); });
    Context.Actions.emplace(Action("CutAction"), Action("CopyAction"), Action("PasteAction"), Action("DeleteAction"),
                            Action("MoveUpAction"), Action("MoveDownAction"), Action("DetailViewAction"),
                            Action("ShortHelpAction"), Action("FullHelpAction"));

    Splitter1.setHandleWidth(SplitterWidth);
    Splitter1.setChildrenCollapsible(false);
    Splitter1.addWidget(Context.SetupWindow());
    Splitter1.addWidget(Context.SetupWindow());
    Pane(1).hide();
    setCentralWidget(&Splitter1);
    Pane(0).currentWidget()->setFocus();

    connect(&OnlineTimer, &QTimer::timeout, this, &TMainForm::OnlineTimerTimer);
    OnlineTimer.start(OnlinePollInterval);
    // Also the hints of the windows that open beside this one.
    QCoreApplication::instance()->installEventFilter(&FHintDisplay);
}

TMainForm::~TMainForm() {
    // The views go one by one from here on, and must not reach for each other through the commands.
    Context.Actions.reset();
    Context.OnModified = nullptr;
    FHost.CurrentContext = nullptr;
    Guarded([this] {
        ProgramOptions().BeforeEdit();
        ProgramOptions().SavePrivately(OptionsFileName);
    });
}

void TMainForm::Start(const QString& fileName) {
    showMaximized();
    FileMenuHandler1.Start(fileName);
}

void TMainForm::CreateActions() {
    for (const TCommand& command : Commands()) {
        auto* action = new QAction(command.Image ? NamedImage(command.Image) : QIcon(), command.Caption, this);
        action->setShortcut(QKeySequence(command.Shortcut));
        action->setToolTip(command.Hint);
        action->setCheckable(command.Checkable);
        connect(action, &QAction::triggered, this, [this, &command] { Execute(command); });
        // The window's own list makes a shortcut work that no menu shows.
        addAction(action);
        FActions[command.Name] = action;
    }
    Reopen1.setIcon(NamedImage("reopen"));
    FActions["RecentFilesAction"] = Reopen1.menuAction();
    for (const char* name :
         {"CutAction", "CopyAction", "PasteAction", "DeleteAction", "MoveUpAction", "MoveDownAction"}) {
        Action(name).setEnabled(false);
    }
}

void TMainForm::CreateBars() {
    for (const TMenuLayout& layout : MenuBarLayout()) {
        QMenu* menu = menuBar()->addMenu(layout.Caption);
        menu->setToolTipsVisible(true);
        AddCommands(*menu, layout.Items);
        if (menu->actions().contains(Reopen1.menuAction())) {
            connect(menu, &QMenu::aboutToShow, this, [this] { FRecentFiles.RemoveMissingFiles(); });
        }
    }

    QToolBar* tools = addToolBar("Commands");
    tools->setMovable(false);
    tools->setIconSize({ToolImageSize, ToolImageSize});
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AddCommands(*tools, ToolBarLayout());
    // A button of low priority shows no caption.
    Action("NewAction").setPriority(QAction::LowPriority);
    Action("OpenAction").setPriority(QAction::LowPriority);

    FDirtyPanel = PlainLabel();
    FDirtyPanel->setFixedWidth(DirtyPanelWidth);
    FFileNamePanel = PlainLabel();
    statusBar()->addWidget(FDirtyPanel);
    statusBar()->addWidget(FFileNamePanel, 1);
}

void TMainForm::AddCommands(QWidget& bar, std::span<const char* const> names) {
    for (const char* name : names) {
        QAction* action = name ? &Action(name) : new QAction(&bar);
        action->setSeparator(!name);
        bar.addAction(action);
    }
}

QAction& TMainForm::Action(std::string_view name) const {
    return *FActions.at(name);
}

void TMainForm::Execute(const TCommand& command) {
    try {
        // A name that is still being typed is part of what Save, and any other command, should see.
        if (TDNodeVirtualStringTree* tree = Context.FocusedTree()) {
            tree->EndEditNode();
        }
        command.Execute(*this);
    } catch (const std::exception& error) {
        ShowExceptionReport(error);
    }
}

TSmokeControlPageControl& TMainForm::Pane(int index) const {
    return *static_cast<TSmokeControlPageControl*>(Splitter1.widget(index));
}

void TMainForm::ToggleSplit(Qt::Orientation orientation) {
    const bool split = Pane(1).isHidden() || Splitter1.orientation() != orientation;
    // The commands are named after the dividing line.
    Action("SplitScreenHorizontalAction").setChecked(split && orientation == Qt::Vertical);
    Action("SplitScreenVerticalAction").setChecked(split && orientation == Qt::Horizontal);
    if (!split) {
        Pane(0).currentWidget()->setFocus();
    }
    Pane(1).setVisible(split);
    Splitter1.setOrientation(orientation);
    const int half = (orientation == Qt::Vertical ? Splitter1.height() : Splitter1.width()) / 2;
    Splitter1.setSizes({half, half});
}

void TMainForm::SetIsDirty(bool value) {
    FileMenuHandler1.IsDirty = value;
    // The context reports only a change of its flag, so the two must never differ.
    Context.SetModified(value);
    Action("SaveAction").setEnabled(value);
    FDirtyPanel->setText(value ? "Changed" : "");
    UpdateUndoActions();
}

void TMainForm::UpdateUndoActions() {
    const TUndoRedoState& history = Context.GetUndoRedo();
    Action("UndoAction").setEnabled(history.CanUndo());
    Action("RedoAction").setEnabled(history.CanRedo());
    SetStepHint(Action("UndoAction"), "Undo Last Change", history.NextUndoName());
    SetStepHint(Action("RedoAction"), "Redo Last Change", history.NextRedoName());
}

void TMainForm::UpdateCaption() {
    const QString program = Options().ApplicationTitle + u' ' + GetFileVersionText(3);
    setWindowTitle(FCaptionFileName.isEmpty() ? QString() : FCaptionFileName + " - " + program);
    FFileNamePanel->setText(FCaptionFileName);
}

void TMainForm::OnlineTimerTimer() const {
    if (auto* unit = Context.Find<TVR2>(); unit && unit->Online) {
        Guarded([&] { unit->RunOnline(); });
    }
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == TStoreMessageEvent::Id) {
        static_cast<TStoreMessageEvent*>(event)->Execute();
        return true;
    }
    if (event->type() == CloseRequest) {
        close();
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (TDNodeVirtualStringTree* tree = Context.FocusedTree()) {
        tree->EndEditNode();
    }
    event->setAccepted(FileMenuHandler1.QuerySaveChanges());
    if (event->isAccepted() && Context.GetSystemRoot()) {
        Context.GetSystemRoot()->BeforeCloseAll();
    }
}

} // namespace vumo::editor
