#include <QApplication>
#include <QFile>

#include "editor/model/data_folders.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/support/files.hpp"
#include "editor/ui/app/instance_control.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/log/error_log.hpp"
#include "editor/ui/tests/window_fixture.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/paths.hpp"

namespace vumo::editor::test {
namespace {

using Texts = std::vector<std::string>;

class EditorFiles : public TWindowTest {
protected:
    QString SaveAs(const QString& name) {
        ChosenFile = PathOf(name);
        Run("SaveAsAction");
        return ChosenFile;
    }

    bool HasCells() const { return Root().FindChildComponentByType<TFireCell>() != nullptr; }

    QList<QAction*> ReopenItems() const {
        QList<QAction*> items = Form->Action("RecentFilesAction").menu()->actions();
        items.removeIf([](const QAction* item) { return !item->isVisible(); });
        return items;
    }
};

TEST_F(EditorFiles, ASavedProjectOpensFromTheCommandLine) {
    EXPECT_EQ(Form->windowTitle(), "<New Project> - VUMO Haze Editor " + GetFileVersionText(3));
    EXPECT_FALSE(Form->Action("SaveAction").isEnabled());
    AddModule(AddFireCell("Hall"), "BIX", "M1");
    ChosenFile = PathOf("house.qxp");
    Press(QKeySequence::Save);
    EXPECT_FALSE(Form->IsDirty());

    Restart(ChosenFile);
    EXPECT_EQ(Form->CaptionFileName(), "house.qxp");
    EXPECT_EQ(RowsBelow(View(ModuleView), &Node("Hall")), QStringList{"M1"});
    EXPECT_FALSE(Form->IsDirty());
    EXPECT_EQ(GetProjectFolder(), PathOf(""));
    EXPECT_TRUE(ReadFile(PathOf("Options.ini")).contains("File0=" + ChosenFile.toUtf8()));
    EXPECT_EQ(Boxes->take_texts(), Texts{});
}

TEST_F(EditorFiles, ChangesAreDroppedOnlyWhenSavedOrGivenUp) {
    Folder.write("other.qxp", "someone else's");
    const struct {
        const char* Story;
        std::vector<QMessageBox::StandardButton> Answers;
        QString File;
        bool GoesOn;
    } cases[] = {
        {"cancelled", {QMessageBox::Cancel}, {}, false},
        {"no file chosen", {QMessageBox::Yes}, {}, false},
        {"not overwritten", {QMessageBox::Yes, QMessageBox::No}, PathOf("other.qxp"), false},
        {"not writable", {QMessageBox::Yes}, PathOf("missing/house.qxp"), false},
        {"saved", {QMessageBox::Yes}, PathOf("house.qxp"), true},
        {"given up", {QMessageBox::No}, {}, true},
    };
    for (const auto& each : cases) {
        AddFireCell("Hall");
        ChosenFile = each.File;
        for (const auto answer : each.Answers) {
            Boxes->answer(answer);
        }
        Run("NewAction");
        EXPECT_EQ(HasCells(), !each.GoesOn) << each.Story;
        EXPECT_EQ(Form->IsDirty(), !each.GoesOn) << each.Story;
        EXPECT_EQ(Boxes->take_texts().size(), each.Answers.size()) << each.Story;
    }
    EXPECT_EQ(ReadFile(PathOf("other.qxp")), "someone else's");
    // The failed save's reason is a system error, which outlasts new projects.
    EXPECT_EQ(ErrorLog().Items().size(), 1U);
    ClearLog();

    AddFireCell("Hall");
    Boxes->answer(QMessageBox::Yes);
    QApplication::postEvent(Form.get(), new QEvent(TMainForm::CloseRequest));
    Settle();
    EXPECT_TRUE(Form->isVisible());
    Boxes->answer(QMessageBox::No);
    Run("ExitAction");
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(EditorFiles, AFailedOpenLeavesAnUnnamedNewProject) {
    AddFireCell("Hall");
    const QString good = SaveAs("good.qxp");
    const QByteArray saved = ReadFile(good);
    Folder.write("broken.qxp", saved.first(saved.size() / 2).toStdString());

    ChosenFile = PathOf("broken.qxp");
    Run("OpenAction");
    EXPECT_EQ(Boxes->take_texts(), Texts{"Unable to open " + ChosenFile.toStdString()});
    EXPECT_EQ(Form->CaptionFileName(), "<New Project>");
    EXPECT_FALSE(HasCells());
    ClearLog();

    AddFireCell("Attic");
    ChosenFile.clear();
    Run("SaveAction");
    EXPECT_EQ(ReadFile(good), saved);
    EXPECT_TRUE(Form->IsDirty());
}

TEST_F(EditorFiles, ReopenKeepsTheLastTenPathsAcrossRuns) {
    EXPECT_FALSE(Form->Action("RecentFilesAction").isEnabled());
    for (int number = 1; number <= 11; ++number) {
        SaveAs(QString("R&D %1.qxp").arg(number));
    }
    Restart();
    ASSERT_EQ(ReopenItems().size(), 10);
    ReopenItems()[2]->trigger();
    EXPECT_EQ(Form->CaptionFileName(), "R&D 9.qxp");

    QFile::remove(PathOf("R&D 11.qxp"));
    QMenu& fileMenu = *qobject_cast<QMenu*>(Form->Action("RecentFilesAction").associatedObjects().back());
    fileMenu.popup({});
    fileMenu.close();
    ASSERT_EQ(ReopenItems().size(), 9);
    EXPECT_EQ(ReopenItems()[0]->text(), PathOf("R&&D 9.qxp"));
    EXPECT_EQ(ReopenItems()[1]->text(), PathOf("R&&D 10.qxp"));
    EXPECT_EQ(ReopenItems()[8]->text(), PathOf("R&&D 2.qxp"));
}

TEST_F(EditorFiles, OnlyAProjectOnDiskIsCompiled) {
    EXPECT_FALSE(Form->SaveBeforeCompile());
    Boxes->answer(QMessageBox::Ok);
    EXPECT_FALSE(Form->SaveBeforeCompile());
    EXPECT_EQ(Boxes->take_texts(), Texts(2, "Project must be saved to disk before continue compiling. Proceed?"));

    const QString file = SaveAs("house.qxp");
    AddFireCell("Hall");
    EXPECT_TRUE(Form->SaveBeforeCompile());
    EXPECT_TRUE(ReadFile(file).contains("Hall"));
    EXPECT_EQ(Boxes->take_texts(), Texts{});
}

TEST_F(EditorFiles, OptionsLastAndOnlyTheirOwnerCanReadThem) {
    Run("FullHelpAction");
    EXPECT_EQ(Form->Context.HintHidePause(), 60'000);
    Run("ShortHelpAction");
    ProgramOptions().SetColumnVisible("FireCellTreeView2", colStatus, true);
    ProgramOptions().LoadOnStartup = {"missing.vuf", "vr2.vuf"};
    Restart();

    EXPECT_EQ(Form->Context.HintMode(), THintMode::Short);
    EXPECT_FALSE(Form->Pane(0).Views[FireCellView]->GetShowOnlineData());
    EXPECT_TRUE(Form->Pane(1).Views[FireCellView]->GetShowOnlineData());
    EXPECT_EQ(RowsBelow(View(ModuleView), View(ModuleView).RootRow().Children().front()->Component()), QStringList());
    const std::string file = GetAppFolder().toStdString() + "Options.xml";
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);

    Form.reset();
    SaveFile(QString::fromStdString(file), "<VUMO><Component");
    Restart();
    EXPECT_EQ(Form->Context.HintMode(), THintMode::None);
    EXPECT_EQ(ErrorLog().Items().size(), 1U);
    ClearLog();
}

TEST_F(EditorFiles, ASecondCopyIsRefusedUntilTheFirstHasDied) {
    const auto program = std::filesystem::canonical(vumo::test::program_path("QX"));
    // Under a name that no window of this process has had.
    const QString project = PathOf("running.qxp");
    QFile::copy(SaveAs("house.qxp"), project);
    vumo::test::ChildProcess first({.program = program, .arguments = {project.toStdString()}});
    ASSERT_TRUE(vumo::test::eventually_in_qt([] {
        const auto windows = platform::run_captured({.program = "wmctrl", .arguments = {"-l"}});
        return windows && windows->output.contains(" running.qxp - ");
    }));
    const QString programFile = QString::fromStdString(program);
    EXPECT_FALSE(TInstanceControl(programFile).Admitted());
    EXPECT_TRUE(TInstanceControl("/elsewhere/QX").Admitted());
    first.kill();
    EXPECT_TRUE(TInstanceControl(programFile).Admitted());
}

/// Notes how much wider than its title each message box is, once it has been laid out and before it is answered.
class TBoxMargins : public QObject {
public:
    TBoxMargins() { qApp->installEventFilter(this); }

    std::vector<int> Margins;

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (box) {
            // Ahead of the fixture's answer, whose filter was installed first and so runs after this one.
            QMetaObject::invokeMethod(
                box,
                [this, box] {
                    QFont titleFont = box->font();
                    titleFont.setBold(true);
                    Margins.push_back(box->width() - QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()));
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

TEST_F(EditorFiles, AShortMessageLeavesRoomForItsWholeTitle) {
    // The title bar also holds the window's icon and three buttons.
    constexpr int titleBarExtras = 100;
    const TBoxMargins boxes;
    ShowBox("Import error");
    ShowExceptionReport(std::runtime_error("Lost"));
    ASSERT_EQ(boxes.Margins.size(), 2U);
    EXPECT_GE(boxes.Margins[0], titleBarExtras);
    EXPECT_GE(boxes.Margins[1], titleBarExtras);
}

} // namespace
} // namespace vumo::editor::test
