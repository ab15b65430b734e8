#include "editor/ui/app/commands.hpp"

#include <QAction>

#include "editor/model/context/modify_scope.hpp"
#include "editor/model/context/undo.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/app/main_form.hpp"
#include "editor/ui/compile/compile_commands.hpp"
#include "editor/ui/dialogs/about_box.hpp"
#include "editor/ui/dialogs/find_form.hpp"
#include "editor/ui/dialogs/user_manual.hpp"
#include "editor/ui/exchange/export_form.hpp"
#include "editor/ui/exchange/import_form.hpp"
#include "editor/ui/log/log_forms.hpp"
#include "editor/ui/print/print_preview.hpp"
#include "platform/processes/process.hpp"

namespace vumo::editor {
namespace {

using TTree = TDNodeVirtualStringTree;
using TExecute = std::function<void(TMainForm&)>;

constexpr const char* Separator = nullptr;

/// Works on the view that the user is in.
TExecute OnView(const std::function<void(TTree&)>& work) {
    return [work](TMainForm& form) {
        if (TTree* tree = form.Context.FocusedTree()) {
            Guarded([&] { work(*tree); });
        }
    };
}

TExecute OnFile(const std::function<void(TFileMenuHandler&)>& work) {
    return [work](TMainForm& form) { work(form.FileMenuHandler1); };
}

void NewFireCell(TMainForm& form) {
    auto* unit = form.Context.Find<TQX_VR2>();
    if (!unit) {
        return;
    }
    auto step = unit->BeginModify(true, {});
    auto& cell = CreateNode<TFireCell>(*unit);
    cell.AfterLoad();
    step.Description = "Added " + cell.GetName();
    step.EndModify();
    if (IView* view = form.Context.FocusedView()) {
        view->PostEditColumn(cell, colName);
    }
}

void ExploreProjectFolder(TMainForm&) {
    if (const auto opened = platform::open_file(GetProjectFolder().toStdString()); !opened) {
        AddLogMessage({}, ltSystemError, 0, QString::fromStdString(opened.error().message), true);
    }
}

void PreviewFocusedView(TMainForm& form) {
    OnView([&](TTree& tree) { TFrmPrintPreview(form, tree, form.FileMenuHandler1.Filename()).exec(); })(form);
}

void EditProperties(TDNode* node) {
    TNodeAction action{"Properties"};
    if (node) {
        node->PerformAction(action);
    }
}

void InspectSelected(TMainForm& form) {
    if (TDNode* node = form.Context.SelectedComponent()) {
        Guarded([&] { Host().ShowProperties(*node, TPropertyWindow::Inspector); });
    }
}

void EditOptions(TMainForm&) {
    ProgramOptions().BeforeEdit();
    EditProperties(&ProgramOptions());
    ProgramOptions().AfterEdit();
}

void Refresh(TMainForm& form) {
    if (TDNode* node = form.Context.SelectedComponent()) {
        node->Invalidate(true, "Refresh");
    }
    form.Context.Refresh();
}

void ToggleDetails(TMainForm& form) {
    const bool details = form.Action("DetailViewAction").isChecked();
    OnView([&](TTree& tree) {
        tree.DetailView(details);
        if (TDNode* node = tree.GetSelectedComponent()) {
            node->SetDetails(details);
        }
    })(form);
}

TExecute ToggleHints(const char* action, const char* excludedAction) {
    return [=](TMainForm& form) {
        if (form.Action(action).isChecked()) {
            form.Action(excludedAction).setChecked(false);
        }
    };
}

} // namespace

std::span<const TCommand> Commands() {
    // clang-format off
    static const TCommand commands[] = {
        {"NewAction", "New Project", "new", "Ctrl+N", OnFile(&TFileMenuHandler::New)},
        {"NewFireCellAction", "New Fire Cell", "new_fire_cell", {}, NewFireCell},
        {"OpenAction", "Open...", "open", "Ctrl+O", OnFile(&TFileMenuHandler::Open), "Open Project"},
        {"SaveAction", "Save", "save", "Ctrl+S", OnFile(&TFileMenuHandler::Save)},
        {"SaveAsAction", "Save As...", "save_as", "Shift+Ctrl+S", OnFile(&TFileMenuHandler::SaveAs)},
        {"ExploreProjectFolderAction", "Explore Project Files...", "explore", {}, ExploreProjectFolder},
        {"ImportAction", "Import...", "import", {},
         [](TMainForm& form) { ImportList(&form, *form.Context.GetSystemRoot()); }},
        {"ExportAction", "Export...", "export", {},
         [](TMainForm& form) { TExportForm(&form, *form.Context.GetSystemRoot()).exec(); }},
        {"PropertiesAction", "Project Properties...", "project_properties", {},
         [](TMainForm& form) { EditProperties(form.Context.Find<TSmokeControl>()); }},
        {"PreviewAction", "Preview...", "preview", {}, PreviewFocusedView},
        {"PrintAction", "Print...", "print", "Ctrl+P", PreviewFocusedView},
        {"ExitAction", "Exit", "exit", "Ctrl+Q", &TMainForm::close},

        {"UndoAction", "Undo", "undo", "Ctrl+Z", [](TMainForm& form) { form.Context.GetUndoRedo().Undo(); }},
        {"RedoAction", "Redo", "redo", "Shift+Ctrl+Z", [](TMainForm& form) { form.Context.GetUndoRedo().Redo(); }},
        {"CutAction", "Cut", "cut", "Ctrl+X", OnView([](TTree& tree) { tree.EditCutAndCopy(true); })},
        {"CopyAction", "Copy", "copy", "Ctrl+C", OnView([](TTree& tree) { tree.EditCutAndCopy(false); })},
        {"PasteAction", "Paste", "paste", "Ctrl+V", OnView(&TTree::Paste)},
        {"DeleteAction", "Delete", "delete", "Del", OnView(&TTree::Delete)},
        {"MoveUpAction", "Move Up", "move_up", "Ctrl+Up", OnView(&TTree::MoveUp)},
        {"MoveDownAction", "Move Down", "move_down", "Ctrl+Down", OnView(&TTree::MoveDown)},
        {"AbortCutAction", "Abort Cut", {}, "Esc", OnView(&TTree::AbortCut)},
        {"FindAction", "Find", "find", "Ctrl+F",
         OnView([](TTree& tree) { (new TFindReplaceForm(tree.window(), tree))->show(); })},

        {"MenuPropertiesAction", "Properties...", "properties", "Ctrl+I", InspectSelected, "Component Properties"},
        {"DetailViewAction", "Detailed View", "details", {}, ToggleDetails, {}, true},
        {"ResizeColumnsAction", "Autofit Columns", "autofit", {}, OnView(&TTree::AutoFitColumns)},
        {"Expand", "Expand", "expand", {}, OnView(&TTree::Expand), "Expand Selected Item"},
        {"Collapse", "Collapse", "collapse", {}, OnView(&TTree::Collapse), "Collapse Selected Item"},
        {"SplitScreenHorizontalAction", "Horizontally Split Window", "split_horizontal", {},
         [](TMainForm& form) { form.ToggleSplit(Qt::Vertical); }, {}, true},
        {"SplitScreenVerticalAction", "Vertically Split Window", "split_vertical", {},
         [](TMainForm& form) { form.ToggleSplit(Qt::Horizontal); }, {}, true},
        {"RefreshAction", "Refresh", "refresh", "F5", Refresh},

        {"CreateOutputFilesAction", "Check Project", "check", "F6", SaveAndCompile},
        {"ErrorLogAction", "Messages", "messages", {}, [](TMainForm&) { ShowMessagesWindow(); }},
        {"TransferAction", "&Download to Central Unit", "download", {}, DownloadToCentralUnit},
        {"OptionsAction", "Options...", "options", {}, EditOptions},

        {"HelpPDFAction", "User Manual ", "manual", {}, [](TMainForm&) { OpenUserManual("Welcome"); }},
        {"FullHelpAction", "Show Help Hints", "help_hints", {}, ToggleHints("FullHelpAction", "ShortHelpAction"), {},
         true},
        {"ShortHelpAction", "Show Short Help Hints", "short_hints", {},
         ToggleHints("ShortHelpAction", "FullHelpAction"), {}, true},
        {"AboutAction", "About Haze Control Editor", "about", {}, [](TMainForm& form) { TAboutBox(&form).exec(); }},
        {"ExceptionAction", "Test Exception", {}, "Ctrl+Alt+E",
         [](TMainForm&) { throw EModelError("Test Exception"); }},
    };
    // clang-format on
    return commands;
}

std::span<const TMenuLayout> MenuBarLayout() {
    static const TMenuLayout menus[] = {
        {"&File",
         {"NewAction", "NewFireCellAction", Separator, "OpenAction", "RecentFilesAction", Separator, "SaveAction",
          "SaveAsAction", "ExploreProjectFolderAction", Separator, "ImportAction", "ExportAction", Separator,
          "PropertiesAction", "PreviewAction", "PrintAction", Separator, "ExitAction"}},
        {"&Edit",
         {"CutAction", "CopyAction", "PasteAction", "DeleteAction", Separator, "MoveUpAction", "MoveDownAction"}},
        {"&Search", {"FindAction"}},
        {"&View",
         {"MenuPropertiesAction", "DetailViewAction", Separator, "ResizeColumnsAction", "Expand", "Collapse", Separator,
          "SplitScreenHorizontalAction", "SplitScreenVerticalAction", Separator, "RefreshAction"}},
        {"&Tools", {"CreateOutputFilesAction", "ErrorLogAction", "TransferAction", Separator, "OptionsAction"}},
        {"&Help", {"HelpPDFAction", Separator, "FullHelpAction", "ShortHelpAction", Separator, "AboutAction"}},
    };
    return menus;
}

std::span<const char* const> ToolBarLayout() {
    static constexpr const char* buttons[] = {
        "NewAction",      "OpenAction",
        "SaveAction",     "ImportAction",
        Separator,        "CreateOutputFilesAction",
        "TransferAction", "ErrorLogAction",
        Separator,        "Expand",
        "Collapse",       Separator,
        "MoveUpAction",   "MoveDownAction",
        Separator,        "ResizeColumnsAction",
    };
    return buttons;
}

} // namespace vumo::editor
