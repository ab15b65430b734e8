#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTreeWidget>

#include <QtTest/qtest_widgets.h>

#include "editor/model/smoke/smoke_control.hpp"
#include "editor/ui/inspector/grid_form.hpp"
#include "editor/ui/tests/window_fixture.hpp"

namespace vumo::editor::test {
namespace {

/// Null unless the row is listed and visible.
QTreeWidgetItem* RowOf(const QDialog& dialog, const QString& caption) {
    const auto rows = dialog.findChild<QTreeWidget*>()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() || rows.front()->isHidden() ? nullptr : rows.front();
}

/// Clicks the row and types over its value, leaving the editor open.
void Type(QDialog& dialog, const QString& caption, const QString& text) {
    auto& inspector = *dialog.findChild<QTreeWidget*>();
    QTreeWidgetItem* row = RowOf(dialog, caption);
    ASSERT_TRUE(row) << caption.toStdString();
    inspector.scrollToItem(row);
    QTest::mouseClick(inspector.viewport(), Qt::LeftButton, {}, inspector.visualItemRect(row).center());
    QTest::keyClicks(dialog.focusWidget(), text);
}

void Enter(QDialog& dialog, const QString& caption, const QString& text) {
    Type(dialog, caption, text);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

QPushButton& Button(const QDialog& dialog, const QString& caption) {
    const auto buttons = dialog.findChildren<QPushButton*>();
    return **std::ranges::find(buttons, caption, &QPushButton::text);
}

class EditorInspector : public TWindowTest {
protected:
    TSmokeControl& Control() const { return *Form->Context.Find<TSmokeControl>(); }

    void Perform(const QString& name) const {
        TNodeAction action{name};
        Control().PerformAction(action);
        Settle();
    }
};

TEST_F(EditorInspector, RowsFollowTheMaskedAccessCodeWhileItIsOpen) {
    InNextDialog([](QDialog& dialog) {
        const struct {
            QString Code;
            bool Service;
            bool Test;
        } cases[] = {{"RunaTal", true, false}, {"krw41", false, false}, {"KRW41", true, true}};
        EXPECT_FALSE(RowOf(dialog, "Name") || RowOf(dialog, "Custom"));
        for (const auto& each : cases) {
            Enter(dialog, "Option", each.Code);
            EXPECT_EQ(RowOf(dialog, "Load On Startup") != nullptr, each.Service) << each.Code.toStdString();
            EXPECT_EQ(RowOf(dialog, "Advanced") != nullptr, each.Test) << each.Code.toStdString();
            EXPECT_EQ(RowOf(dialog, "Option")->text(1), QString(each.Code.size(), u'●'));
        }
        EXPECT_TRUE(RowOf(dialog, "Advanced")->isExpanded());
        Enter(dialog, "Application Title", "Site Editor");
        Enter(dialog, "Load On Startup", "a.vuf; b.vuf");
        EXPECT_TRUE(MainWindow()->windowTitle().contains("Site Editor"));
        EXPECT_EQ(ProgramOptions().LoadOnStartup, QStringList({"a.vuf", "b.vuf"}));
        Button(dialog, "Cancel").click();
    });
    Run("OptionsAction");
    EXPECT_EQ(ProgramOptions().Option, "");
    EXPECT_EQ(ProgramOptions().LoadOnStartup, QStringList({"SmokeControl.vuf", "vr2.vuf"}));
    EXPECT_TRUE(Form->windowTitle().contains("VUMO Haze Editor"));
}

TEST_F(EditorInspector, CancelLeavesNoTraceAndSaveIsOneUndoStep) {
    const auto edit = [&](const QString& button) {
        InNextDialog([this, button](QDialog& dialog) {
            EXPECT_FALSE(Button(dialog, "Save").isEnabled());
            Enter(dialog, "Max Damper Modules", "many");
            Enter(dialog, "Interval", "9");
            EXPECT_EQ(Control().Interval, 9);
            Type(dialog, "Name", "Tower");
            Button(dialog, button).click();
        });
        Run("PropertiesAction");
        EXPECT_EQ(Boxes->take_texts().size(), 1U);
    };
    const QByteArray before = Root().SaveToXmlStream();
    edit("Cancel");
    EXPECT_EQ(Root().SaveToXmlStream(), before);
    EXPECT_FALSE(Form->IsDirty());
    EXPECT_FALSE(Form->Action("UndoAction").isEnabled());

    edit("Save");
    EXPECT_EQ(RowsBelow(View(ModuleView)), QStringList{"Tower"});
    EXPECT_EQ(Control().MaxDamperModules, 200);
    EXPECT_TRUE(Form->IsDirty());
    Run("UndoAction");
    EXPECT_EQ(Root().SaveToXmlStream(), before);
}

TEST_F(EditorInspector, BothWindowsRespectALock) {
    Control().Locks = {lkProperties};
    InNextDialog([](QDialog& dialog) {
        Type(dialog, "Interval", "9");
        dialog.accept();
    });
    Perform("Properties");
    InNextDialog([](QDialog& dialog) {
        auto& grid = static_cast<TInspector2Form&>(dialog).VT;
        grid.RootRow().Find([&](const TTreeRow& row) {
            EXPECT_FALSE(grid.IndexOf(row, 1).flags().testAnyFlags(Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
            return false;
        });
        dialog.accept();
    });
    Perform("Properties2");
    EXPECT_EQ(Control().Interval, 5);
    EXPECT_FALSE(Form->IsDirty());
}

TEST_F(EditorInspector, TheGridEditsRowAfterRowAndCancelRestoresDefaults) {
    InNextDialog([this](QDialog& dialog) {
        auto& grid = static_cast<TInspector2Form&>(dialog).VT;
        const auto rowOf = [&](const QString& name) {
            return grid.RootRow().Find([&](const TTreeRow& row) { return row.Component()->GetName() == name; });
        };
        grid.setCurrentIndex(grid.IndexOf(*rowOf("Name")));
        Settle();
        QTest::keyClicks(dialog.focusWidget(), "Tower");
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
        QApplication::processEvents();
        Settle();
        QTest::keyClicks(dialog.focusWidget(), QString(1100, u'x'));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        Settle();
        EXPECT_EQ(Control().GetName(), "Tower");
        EXPECT_EQ(Control().GetDescription().size(), 1023);

        grid.model()->setData(grid.IndexOf(*rowOf("IncludeDetectors"), 1), Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_FALSE(Control().GetIncludeDetectors());
        Button(dialog, "Cancel").click();
    });
    const QByteArray before = Root().SaveToXmlStream();
    Perform("Properties2");
    EXPECT_EQ(Root().SaveToXmlStream(), before);
    EXPECT_FALSE(Form->Action("UndoAction").isEnabled());
}

TEST_F(EditorInspector, ThePropertyListGoesToTheClipboard) {
    InNextDialog([](QDialog& dialog) { dialog.reject(); });
    Perform("DisplayProperties");
    QStringList lines = QApplication::clipboard()->text().split(u'\n');
    EXPECT_EQ(lines.takeFirst(), "(Sort)\tProperty\tCategory\tDescription");
    EXPECT_EQ(lines.filter("\tInterval\t").size(), 1);
    EXPECT_TRUE(std::ranges::is_sorted(lines));
}

} // namespace
} // namespace vumo::editor::test
