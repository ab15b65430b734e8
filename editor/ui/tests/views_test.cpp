#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>

#include <QtTest/qtest_widgets.h>

#include "editor/model/context/modify_scope.hpp"
#include "editor/model/context/undo.hpp"
#include "editor/model/nodes/folder.hpp"
#include "editor/model/points/io_point.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/ui/app/commands.hpp"
#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/images.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/dialogs/change_history_form.hpp"
#include "editor/ui/editing/drop.hpp"
#include "editor/ui/log/error_frame.hpp"
#include "editor/ui/tests/window_fixture.hpp"

namespace vumo::editor::test {
namespace {

using Texts = std::vector<std::string>;
using Hint = std::pair<QString, int>;

QWidget* ShownHint() {
    const auto windows = QApplication::topLevelWidgets();
    const auto tip = std::ranges::find_if(
        windows, [](QWidget* window) { return window->inherits("QTipLabel") && window->isVisible(); });
    return tip != windows.end() ? *tip : nullptr;
}

/// Rests the mouse on the point, as far as hints go, and tells the hint that shows and its time in milliseconds.
Hint HintAt(QWidget& widget, QPoint point) {
    // A hint that shows already would only be moved.
    if (QWidget* earlier = ShownHint()) {
        earlier->hide();
    }
    QHelpEvent rest(QEvent::ToolTip, point, widget.mapToGlobal(point));
    QApplication::sendEvent(&widget, &rest);
    QWidget* tip = ShownHint();
    if (!tip) {
        return {};
    }
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(tip);
    return {QToolTip::text(), timers.size() == 1 ? timers.front().interval : -1};
}

class EditorViews : public TWindowTest {
protected:
    TDNode& Unit() const { return *Form->Context.Find<TQX_VR2>(); }
    QString UndoName() const { return Form->Context.GetUndoRedo().NextUndoName(); }

    /// "Hall" with the modules M1 and M2, an empty "Attic", and the I/O module "Panel".
    void BuildHouse() const {
        TDNode& hall = AddFireCell("Hall");
        AddModule(hall, "MOX", "M1").FindChildComponentByType<TDamper>()->SetName("North");
        AddModule(hall, "MOX", "M2").FindChildComponentByType<TDamper>()->SetName("South");
        AddFireCell("Attic");
        AddModule(Unit(), "IO/LG1", "Panel");
    }

    TIO& FireOutput() const {
        auto& point = *Node("Panel").FindChildComponentByType<TIO>();
        point.Action->SetTargetID("Fire Alarm Output");
        return point;
    }

    static TDrop Drag(TDNodeVirtualStringTree& from, const TDNode& node, TDNodeVirtualStringTree& to,
                      const TDNode& target) {
        TTreeRow* row = from.FindNodeOfComponent(node);
        return {*row, {row}, to, *to.FindNodeOfComponent(target)};
    }
};

TEST_F(EditorViews, EveryCommandAndEveryNodeOfTheLibraryHasAnImageOfItsOwn) {
    QSet<QByteArray> seen;
    const auto expectNew = [&](const QIcon& icon, const std::string& what) {
        const QImage image = icon.pixmap(ImageSize).toImage();
        const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_FALSE(image.isNull() || seen.contains(pixels)) << what;
        seen += pixels;
    };
    for (const TCommand& command : Commands()) {
        if (command.Image) {
            expectNew(NamedImage(command.Image), command.Name);
        }
    }
    BuildHouse();
    CreateNode<TDamperID>(Node("Hall"));
    CreateNode<TSmokeDetectorID>(Node("Hall"));
    AddModule(Unit(), "IO/T03", "Sensors");
    QSet<int> numbers;
    for (const TDNode* node : Root().AllOfType<TDNode>()) {
        numbers += {node->GetImageIndex(nullptr).Index, node->GetImageIndex2(nullptr).Index};
    }
    numbers -= -1;
    for (const int number : numbers) {
        expectNew(CommonImage(number), std::to_string(number));
    }
}

TEST_F(EditorViews, NinetySevenCellsAreOneUndoStep) {
    auto& cells = View(FireCellView);
    EXPECT_EQ(MenuOf(cells), QStringList({"Add", "Add Multiple Fire Cells", "Edit"}));
    Choose(cells, "Add Multiple Fire Cells");
    ASSERT_EQ(RowsBelow(cells).size(), 97);
    EXPECT_EQ(RowsBelow(cells).back(), "Fire Cell 97");
    EXPECT_TRUE(Form->IsDirty());

    Press(QKeySequence("Ctrl+Z"));
    EXPECT_EQ(RowsBelow(cells), QStringList());
    EXPECT_FALSE(Form->Action("UndoAction").isEnabled());
    EXPECT_EQ(Form->Action("UndoAction").toolTip(), "Undo Last Change");

    Press(QKeySequence("Ctrl+Shift+Z"));
    EXPECT_EQ(RowsBelow(cells).size(), 97);
    EXPECT_EQ(Form->Action("UndoAction").toolTip(), "Undo Last Change (Changed component)");
}

TEST_F(EditorViews, TheInPlaceEditorKeepsItsKeysAndEditsItsOwnColumn) {
    auto& view = View(ModuleView);
    Run("NewFireCellAction");
    ASSERT_TRUE(qobject_cast<QLineEdit*>(Form->focusWidget()));
    Press(Qt::Key_Delete);
    QTest::keyClicks(Form->focusWidget(), "Stairs");
    Press(Qt::Key_Return);
    EXPECT_EQ(RowsBelow(view, &Unit()), QStringList{"Stairs"});

    Press(Qt::Key_F2);
    QTest::keyClicks(Form->focusWidget(), "Typo");
    Press(Qt::Key_Escape);
    EXPECT_EQ(RowsBelow(view, &Unit()), QStringList{"Stairs"});

    // A command takes what is being typed with it.
    view.EditColumn(Node("Stairs"), colDescription);
    QTest::keyClicks(Form->focusWidget(), "East wing");
    Run("RefreshAction");
    EXPECT_EQ(Node("Stairs").GetDescription(), "East wing");

    // The model asks for the editor first and for another selection afterwards.
    Choose(view, "VU:MOX");
    EXPECT_TRUE(qobject_cast<QLineEdit*>(Form->focusWidget()));
    EXPECT_TRUE(view.GetSelectedComponent()->Is<TDamperModule>());
}

TEST_F(EditorViews, CutCopyMoveAndDeleteReachAllSixViews) {
    BuildHouse();
    CreateNode<TReference>(FireOutput()).SetTarget(&Node("Attic"));
    Run("SplitScreenHorizontalAction");
    const auto expectAttic = [&](const QStringList& modules, const QStringList& parts) {
        for (const int pane : {0, 1}) {
            const auto& views = Form->Pane(pane).Views;
            EXPECT_EQ(RowsBelow(*views[ModuleView], &Node("Attic")), modules);
            EXPECT_EQ(RowsBelow(*views[FireCellView], &Node("Attic")), parts);
            EXPECT_EQ(RowsBelow(*views[ConnectionView], FireOutput().Components().front().get()), modules);
        }
    };
    const QString detector1 = Node("M1").FindChildComponentByType<TSmokeDetector>()->GetName();
    auto& view = View(ModuleView);
    expectAttic({}, {});

    Click(view, Node("M1"));
    Press(QKeySequence::Cut);
    EXPECT_TRUE(view.IsCut(*view.FindNodeOfComponent(Node("North"))));
    Click(view, Node("Attic"));
    Press(QKeySequence::Paste);
    expectAttic({"M1"}, {"North", detector1});
    EXPECT_EQ(UndoName(), "Cut & Paste to Attic");
    EXPECT_FALSE(Form->Action("PasteAction").isEnabled());

    Click(view, Node("M1"));
    Press(QKeySequence::Copy);
    Press(QKeySequence::Paste);
    const QString copy = Node("Attic").Components().back()->GetName();
    EXPECT_TRUE(copy.startsWith("M1 - copy 1 ")) << copy.toStdString();
    Node(copy).FindChildComponentByType<TDamper>()->SetName("West");
    EXPECT_FALSE(Form->Action("MoveUpAction").isEnabled());
    Press(QKeySequence("Ctrl+Down"));
    expectAttic({copy, "M1"}, {"West", detector1, "North", detector1});
    EXPECT_EQ(view.GetSelectedComponent(), &Node("M1"));

    Click(view, Node(copy), Qt::ControlModifier);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Boxes->take_texts(), Texts{"Do you want to delete 2 components and all subcomponents?"});
    EXPECT_EQ(Node("Attic").GetComponentCount(), 2);
    Boxes->answer(QMessageBox::Ok);
    Press(Qt::Key_Delete);
    expectAttic({}, {});
    EXPECT_EQ(view.GetSelectedComponent(), &Node("Attic"));
}

TEST_F(EditorViews, DropsFollowTheRulesOfTheNodes) {
    BuildHouse();
    CreateNode<TDamperID>(Node("Hall")).SetName("FD-101");
    FireOutput().SetName("Bell");
    auto& view = View(ModuleView);
    const struct {
        const char* Dragged;
        const char* Target;
        bool OnNode;
        bool Shift;
        Qt::DropAction Effect;
    } cases[] = {
        {"M1", "Attic", true, false, Qt::MoveAction},      {"M1", "Attic", true, true, Qt::CopyAction},
        {"M1", "Hall", true, false, Qt::IgnoreAction},     {"M1", "M2", false, false, Qt::MoveAction},
        {"M1", "Attic", false, false, Qt::IgnoreAction},   {"Hall", "North", true, false, Qt::IgnoreAction},
        {"North", "Attic", true, false, Qt::IgnoreAction}, {"FD-101", "North", true, false, Qt::MoveAction},
        {"Hall", "Bell", true, false, Qt::LinkAction},     {"Hall", "Bell", false, false, Qt::IgnoreAction},
    };
    for (const auto& each : cases) {
        TDrop drop = Drag(view, Node(each.Dragged), view, Node(each.Target));
        drop.OnNode = each.OnNode;
        drop.Shift = each.Shift;
        EXPECT_EQ(drop.Effect(), each.Effect) << each.Dragged << " on " << each.Target;
    }
    // The lock that a view adds holds wherever the drag ends.
    CreateNode<TReference>(FireOutput()).SetTarget(&Node("Hall"));
    EXPECT_EQ(Drag(View(ConnectionView), Node("M1"), view, Node("Attic")).Effect(), Qt::IgnoreAction);

    // A placeholder hands over its name and goes, in whichever view it is picked up.
    for (const TViews source : {ModuleView, FireCellView}) {
        const TDNode* damper = &Node("North");
        Drag(View(source), Node("FD-101"), view, *damper).Execute();
        Settle();
        EXPECT_EQ(damper->GetName(), "FD-101") << source;
        EXPECT_EQ(Form->Context.Find<TDamperID>(), nullptr) << source;
        Run("UndoAction");
        EXPECT_EQ(RowsBelow(view, &Node("Hall")), QStringList({"M1", "M2", "FD-101"}));
    }
}

TEST_F(EditorViews, ALinkShowsUnderItsSignalAndSurvivesAnUndoneDelete) {
    BuildHouse();
    auto& connections = View(ConnectionView);
    EXPECT_EQ(RowsBelow(connections, &Node("Panel")), QStringList());
    FireOutput().SetName("Bell");
    auto& view = View(ModuleView);
    Drag(view, Node("M2"), view, Node("Bell")).Execute();
    Settle();
    EXPECT_EQ(UndoName(), "Drop M2");
    EXPECT_EQ(RowsBelow(connections, &Node("Panel")), QStringList{"Fire Alarm Output"});
    ASSERT_EQ(RowsBelow(connections, &Node("Bell")).size(), 1);

    Click(view, Node("M2"));
    Run("DeleteAction");
    EXPECT_EQ(RowsBelow(connections, &Node("Bell")), QStringList());
    Run("UndoAction");
    ASSERT_EQ(RowsBelow(connections, &Node("Bell")).size(), 1);
    EXPECT_EQ(Node("Bell").FindChildComponentByType<TReference>()->GetTarget(), &Node("M2"));
}

TEST_F(EditorViews, ASignalInAFolderIsListedOnceUnderItsModule) {
    BuildHouse();
    TIO& point = FireOutput();
    CreateNode<TFolder>(Node("Panel")).InsertComponent(point);
    auto& connections = View(ConnectionView);
    connections.Refresh();
    EXPECT_EQ(RowsBelow(connections), QStringList{"Panel"});
    EXPECT_EQ(RowsBelow(connections, &Node("Panel")), QStringList{"Fire Alarm Output"});
}

TEST_F(EditorViews, ACheckBoxTogglesOnlyWhenPressedAndReleasedOnIt) {
    BuildHouse();
    auto& view = View(ModuleView);
    TDNode& north = Node("North");
    TDNode& south = Node("South");
    const auto boxOf = [&](const TDNode& node) {
        const QModelIndex index = view.IndexOf(*view.FindNodeOfComponent(node), colName);
        view.scrollTo(index);
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
    };
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, boxOf(north));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, boxOf(south));
    Settle();
    EXPECT_TRUE(north.GetEnabled());
    EXPECT_TRUE(south.GetEnabled());

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, boxOf(south));
    Settle();
    EXPECT_FALSE(south.GetEnabled());
    EXPECT_TRUE(north.GetEnabled());
    EXPECT_EQ(UndoName(), "Changed checkmark");
}

TEST_F(EditorViews, AColumnSwitchedOnInTheHeaderIsRememberedForItsPaneAtOnce) {
    auto& view = View(FireCellView);
    ASSERT_TRUE(view.isColumnHidden(colStatus));
    QStringList captions;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) {
            captions += item->text();
            if (item->text() == "Status") {
                item->trigger();
            }
        }
        menu->close();
    });
    emit view.header()->customContextMenuRequested({10, 5});

    EXPECT_EQ(captions, QStringList({"Components", "Type", "ID", "Address", "Status", "Product", "Article",
                                     "Function Test", "Description"}));
    EXPECT_FALSE(view.isColumnHidden(colStatus));
    EXPECT_EQ(ProgramOptions().GetColumnVisible(view.GetName(), colStatus), true);
    EXPECT_EQ(ProgramOptions().GetColumnVisible(View(FireCellView, 1).GetName(), colStatus), std::nullopt);
}

TEST_F(EditorViews, SelectionClipboardAndRootOutliveTheNodesThatAnUndoReplaces) {
    BuildHouse();
    auto& view = View(ModuleView);
    Click(view, Node("M1"));
    Run("CopyAction");
    view.collapse(view.IndexOf(*view.FindNodeOfComponent(Node("M2"))));
    Click(view, Node("Attic"));
    Run("PasteAction");
    Run("UndoAction");

    EXPECT_EQ(view.GetSelectedComponent(), &Node("Attic"));
    EXPECT_FALSE(view.FindNodeOfComponent(Node("M2"))->GetExpanded());
    EXPECT_EQ(RowsBelow(View(FireCellView)), QStringList({"Hall", "Attic"}));
    View(ModuleView);
    Run("PasteAction");
    EXPECT_EQ(Node("Attic").GetComponentCount(), 1);

    Unit().Free();
    Settle();
    EXPECT_EQ(RowsBelow(View(FireCellView)), QStringList());
    Run("NewFireCellAction");
}

TEST_F(EditorViews, ACutFolderIsNotPastedIntoItself) {
    ProgramOptions().Folders = true;
    auto& outer = CreateNode<TFolder>(AddFireCell("Hall"));
    auto& inner = CreateNode<TFolder>(outer);
    auto& view = View(ModuleView);
    Click(view, outer);
    Run("CutAction");
    Click(view, inner);
    Run("PasteAction");
    EXPECT_EQ(outer.GetOwner(), &Node("Hall"));
    EXPECT_FALSE(Form->Action("UndoAction").isEnabled());
}

TEST_F(EditorViews, ExpandAndCollapseGoByLevelsAndFindLooksInside) {
    BuildHouse();
    auto& view = View(ModuleView);
    const auto shown = [&](const QString& name) {
        return !view.visualRect(view.IndexOf(*view.FindNodeOfComponent(Node(name)))).isEmpty();
    };
    ASSERT_TRUE(shown("South"));
    Run("Collapse");
    EXPECT_TRUE(shown("M2") && !shown("South"));
    Run("Collapse");
    EXPECT_TRUE(shown("Hall") && !shown("M2"));
    Run("Expand");
    EXPECT_TRUE(shown("M2") && !shown("South"));

    Press(QKeySequence::Find);
    auto* find = Form->findChild<QDialog*>();
    auto* text = find->findChild<QLineEdit*>();
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(view.SelectedRows().empty());
    QTest::keyClicks(text, "OUTH");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(view.GetSelectedComponent(), &Node("South"));
    EXPECT_TRUE(shown("South") && !shown("North"));
}

TEST_F(EditorViews, CollapseClosesTheDeepestLevelAndLeavesClosedRowsAndTheSelectionAlone) {
    BuildHouse();
    auto& view = View(ModuleView);
    const auto open = [&](const QString& name) { return view.FindNodeOfComponent(Node(name))->GetExpanded(); };
    view.collapse(view.IndexOf(*view.FindNodeOfComponent(Node("Hall"))));
    Click(view, Unit());
    Click(view, Node("Attic"), Qt::ControlModifier);
    ASSERT_TRUE(open("M1") && open("Panel"));

    Run("Collapse");

    EXPECT_TRUE(open(Unit().GetName()) && !open("Panel"));
    EXPECT_TRUE(!open("Hall") && open("M1") && open("M2"));
    EXPECT_EQ(view.GetSelectedComponents(), (std::vector<TDNode*>{&Unit(), &Node("Attic")}));

    // A row that is closed already stands for its parent.
    Click(view, Node("Attic"));
    Run("Collapse");
    EXPECT_FALSE(open(Unit().GetName()));
    EXPECT_EQ(view.GetSelectedComponent(), &Unit());
    EXPECT_TRUE(open("M1"));

    // Closing the modules' level leaves the closed "Panel" above it closed.
    for (const TDNode* node : {&Unit(), &Node("Hall")}) {
        view.expand(view.IndexOf(*view.FindNodeOfComponent(*node)));
    }
    ASSERT_TRUE(open("M1") && !open("Panel"));
    Run("Collapse");
    EXPECT_TRUE(open("Hall") && !open("M1") && !open("M2") && !open("Panel"));
}

TEST_F(EditorViews, CollapseWithTheSelectionHiddenInAClosedRowOpensNothingAndLeavesItsRows) {
    BuildHouse();
    auto& view = View(ModuleView);
    const auto open = [&](const QString& name) { return view.FindNodeOfComponent(Node(name))->GetExpanded(); };
    for (const char* selected : {"M1", "North"}) {
        SCOPED_TRACE(selected);
        for (const QString& name : {Unit().GetName(), QString("Hall"), QString("M1"), QString("Panel")}) {
            view.expand(view.IndexOf(*view.FindNodeOfComponent(Node(name))));
        }
        Click(view, Node(selected));
        view.collapse(view.IndexOf(*view.FindNodeOfComponent(Node("Hall"))));

        Run("Collapse");

        EXPECT_TRUE(!open("Hall") && open("M1") && open("M2"));
        EXPECT_TRUE(open(Unit().GetName()) && !open("Panel"));
    }
}

TEST_F(EditorViews, EveryHintStaysForTheTimeOfTheHintMode) {
    QWidget& button = *Form->findChild<QToolBar*>()->widgetForAction(&Form->Action("Collapse"));
    const Hint collapse{"Collapse Selected Item", 60'000};
    Run("ShortHelpAction");
    EXPECT_EQ(HintAt(button, button.rect().center()), Hint(collapse.first, 5'000));
    Run("FullHelpAction");
    EXPECT_EQ(HintAt(button, button.rect().center()), collapse);

    QHeaderView& header = *View(ModuleView).header();
    EXPECT_EQ(HintAt(*header.viewport(), {header.sectionSize(0) / 2, header.height() / 2}),
              Hint("Right-click to turn columns on/off", 60'000));

    const auto menus = Form->menuBar()->actions();
    QMenu& menu = *(*std::ranges::find(menus, "&View", &QAction::text))->menu();
    menu.popup(Form->mapToGlobal(QPoint()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(HintAt(menu, menu.actionGeometry(&Form->Action("Collapse")).center()), collapse);
    menu.close();

    Click(View(ModuleView), Unit());
    InNextDialog([&](QDialog& dialog) {
        auto& inspector = *dialog.findChild<QTreeWidget*>();
        const QPoint firstRow = inspector.visualItemRect(inspector.topLevelItem(0)).center();
        EXPECT_EQ(HintAt(*inspector.viewport(), firstRow), Hint(PlainToolTip(Unit().GetHint()), 60'000));
        dialog.reject();
    });
    Run("MenuPropertiesAction");
}

TEST_F(EditorViews, AMessageLeadsToItsNodeEvenAHiddenOne) {
    BuildHouse();
    const TDNode& hidden = *Node("South").FindChildComponentByType<TIO>();
    AddLogMessage({}, ltWarning, 7, "About nothing");
    hidden.LogMessage(ltError, 1234, "Miswired");
    View(FireCellView);
    Run("ErrorLogAction");
    QListWidget& list = *Form->findChild<QListWidget*>();
    ASSERT_EQ(list.count(), 2);
    EXPECT_TRUE(list.item(0)->text().endsWith(". (W007) About nothing"));

    // The filter shifts the rows, and applies to every list at once.
    TFrame1 second;
    second.findChildren<QCheckBox*>()[1]->click();
    ASSERT_EQ(list.count(), 1);
    EXPECT_TRUE(list.item(0)->text().endsWith(". (E1234) Miswired"));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    Settle();
    second.findChildren<QCheckBox*>()[1]->click();
    EXPECT_EQ(Form->Pane(0).currentWidget(), Form->Pane(0).Views[ModuleView]);
    EXPECT_EQ(Form->Context.SelectedComponent(), &hidden);
}

TEST_F(EditorViews, AnOnlineUnitIsPolledUntilTheWindowCloses) {
    auto& unit = *Form->Context.Find<TVR2>();
    auto& input = *ObjectAs<TIO>(&Node("IN1"));
    unit.Simulation = true;
    unit.Online = true;
    unit.StartOnline();
    input.Active = true;
    for (const int value : {1, 0}) {
        unit.WriteVumoModulePar(0, 60, *input.BusParameter(), value, input.GetBitMask());
        EXPECT_TRUE(vumo::test::eventually_in_qt([&] { return input.GetAsInteger() == value; }));
    }
    Form->SetIsDirty(false);
    Form->close();
    EXPECT_FALSE(unit.Online);
}

TEST_F(EditorViews, TheChangeHistoryListsTheNewestStepFirst) {
    for (const char* step : {"Older", "Newer"}) {
        const auto modify = Unit().BeginModify(false, step);
        Unit().SetDescription(step);
        Unit().Modification();
    }

    const TChangeHistoryForm history(Form->Context.GetUndoRedo(), nullptr);

    const auto* steps = history.findChild<QListWidget*>();
    ASSERT_EQ(steps->count(), 2);
    EXPECT_EQ(steps->item(0)->text(), "Newer (" + Unit().GetID() + ")");
}

TEST_F(EditorViews, CommandsFollowTheFocusedViewOfASplitWindow) {
    BuildHouse();
    Run("SplitScreenHorizontalAction");
    Run("SplitScreenVerticalAction");
    EXPECT_FALSE(Form->Action("SplitScreenHorizontalAction").isChecked());
    EXPECT_GT(Form->Pane(1).x(), 0);

    Click(View(ModuleView, 0), Node("North"));
    Click(View(FireCellView, 1), Node("Attic"));
    EXPECT_TRUE(Form->Action("DeleteAction").isEnabled());
    // The damper is locked, and must not inherit the other view's permission when that goes away.
    Run("SplitScreenVerticalAction");
    EXPECT_TRUE(Form->Pane(1).isHidden());
    EXPECT_TRUE(vumo::test::eventually_in_qt([&] { return !Form->Action("DeleteAction").isEnabled(); }));
}

} // namespace
} // namespace vumo::editor::test
