#include "editor/ui/tests/window_fixture.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <QtTest/qtest_widgets.h>

#include "editor/model/control/module_library.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/ui/editing/popup_menu.hpp"
#include "editor/ui/log/error_log.hpp"
#include "platform/settings/product_settings.hpp"
#include "platform/settings/registry.hpp"

namespace vumo::editor::test {
namespace {

TTreeRow& RowOf(TDNodeVirtualStringTree& view, const TDNode& node) {
    TTreeRow* row = view.FindNodeOfComponent(node);
    CheckAssumption(row, view.GetName() + " lists " + node.GetName());
    return *row;
}

/// Tells whether a round of the event loop has delivered any work.
class TWorkWatcher : public QObject {
public:
    bool Busy = true;

    bool eventFilter(QObject*, QEvent* event) override {
        Busy |= event->type() == TStoreMessageEvent::Id || event->type() == QEvent::MetaCall;
        return false;
    }
};

} // namespace

TWindowTest::TWindowTest() {
    vumo::test::start_qt();
    SetProductSetting("EditorStatusPort", "0");
    Boxes.emplace();
    Restart();
}

TWindowTest::~TWindowTest() {
    for (const TLogItem& item : ErrorLog().Items()) {
        EXPECT_NE(item.LogType, ltSystemError) << item.Msg.toStdString();
    }
}

void TWindowTest::Restart(const QString& fileName) {
    Form.reset();
    ClearLog();
    Form = std::make_unique<TMainForm>();
    Form->FileMenuHandler1.IniFileName = PathOf("Options.ini");
    Form->FileMenuHandler1.OpenDialog = [this] { return ChosenFile; };
    Form->FileMenuHandler1.SaveDialog = [this](const QString&) { return ChosenFile; };
    Form->Start(fileName);
    vumo::test::show_and_activate(*Form);
    Settle();
}

QString TWindowTest::PathOf(const QString& name) const {
    return QString::fromStdString(Folder / name.toStdString());
}

void TWindowTest::Settle() {
    TWorkWatcher watcher;
    qApp->installEventFilter(&watcher);
    while (std::exchange(watcher.Busy, false)) {
        QApplication::processEvents();
    }
}

void TWindowTest::Run(std::string_view action) const {
    EXPECT_TRUE(Form->Action(action).isEnabled()) << action;
    Form->Action(action).trigger();
    Settle();
}

void TWindowTest::Press(const QKeySequence& keys) const {
    vumo::test::show_and_activate(*Form);
    QTest::keySequence(Form->focusWidget(), keys);
    Settle();
}

void TWindowTest::InNextDialog(std::function<void(QDialog&)> work) {
    auto* watch = new QTimer(Form.get());
    QObject::connect(watch, &QTimer::timeout, [watch, work = std::move(work)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && !qobject_cast<QMessageBox*>(dialog)) {
            watch->stop();
            vumo::test::show_and_activate(*dialog);
            work(*dialog);
        }
    });
    watch->start(1);
}

void TWindowTest::ChooseInNextFileDialog(const QString& fileName) {
    InNextDialog([fileName](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(fileName);
        dialog.accept();
    });
}

TSmokeControlTreeView& TWindowTest::View(TViews view, int pane) const {
    Form->Pane(pane).ShowView(view);
    Form->Pane(pane).Views[view]->setFocus();
    Settle();
    return *Form->Pane(pane).Views[view];
}

TDNode& TWindowTest::Node(const QString& name) const {
    TDNode* node = Root().FindChildComponentByName(name, eIncludeSelf);
    CheckAssumption(node, "the project has " + name);
    return *node;
}

void TWindowTest::Click(TDNodeVirtualStringTree& view, const TDNode& node, Qt::KeyboardModifiers modifiers) {
    // In a column that cannot be edited, since a second click on a name opens its editor after a while.
    const QModelIndex index = view.IndexOf(RowOf(view, node), colFunctionTest);
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(index).center());
    Settle();
}

void TWindowTest::Choose(TDNodeVirtualStringTree& view, const QString& caption) {
    QMenu menu;
    BuildPopupMenu(menu, view);
    for (QAction* item : menu.findChildren<QAction*>()) {
        if (item->text().startsWith(caption)) {
            item->trigger();
            Settle();
            return;
        }
    }
    FAIL() << "The menu lacks " << caption.toStdString();
}

TDNode& TWindowTest::AddFireCell(const QString& name) const {
    auto& cell = CreateNode<TFireCell>(*Form->Context.Find<TQX_VR2>());
    cell.AfterLoad();
    cell.GetFireCellNumber();
    cell.SetName(name);
    Settle();
    return cell;
}

TDNode& TWindowTest::AddModule(TDNode& owner, const QString& type, const QString& name) {
    TNodeAction action{ModuleActionPrefix + GetModulesFolder() + type + ".vuf"};
    owner.PerformAction(action);
    CheckAssumption(action.Result, type);
    action.Result->SetName(name);
    Settle();
    return *action.Result;
}

TTransferWatcher::TTransferWatcher(std::function<void(TTransferForm&)> work) : FWork(std::move(work)) {
    qApp->installEventFilter(this);
}

bool TTransferWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (auto* form = event->type() == QEvent::Show ? dynamic_cast<TTransferForm*>(watched) : nullptr) {
        FWork(*form);
    }
    return false;
}

void PressButton(const QWidget& window, const QString& caption) {
    const auto buttons = window.findChildren<QAbstractButton*>();
    const auto button = std::ranges::find(buttons, caption, &QAbstractButton::text);
    ASSERT_NE(button, buttons.end()) << "The window lacks " << caption.toStdString();
    (*button)->click();
}

void SetProductSetting(std::string_view name, const std::string& value) {
    EXPECT_TRUE(platform::RegistryKey(platform::RegistryRoot::User, platform::product_settings_key).write(name, value));
}

QStringList RowsBelow(TDNodeVirtualStringTree& view, const TDNode* node) {
    // Not through FindNodeOfComponent, which would hide a missed update by rebuilding the view.
    TTreeRow* parent = &view.RootRow();
    if (node) {
        parent = parent->Find([&](const TTreeRow& row) { return row.Component() == node; });
    }
    if (!parent) {
        return {"(not listed)"};
    }
    QStringList texts;
    for (const auto& row : parent->Children()) {
        texts += view.IndexOf(*row).data().toString();
    }
    return texts;
}

QStringList MenuOf(TDNodeVirtualStringTree& view) {
    QMenu menu;
    BuildPopupMenu(menu, view);
    QStringList captions;
    for (const QAction* item : menu.actions()) {
        captions += item->text();
    }
    return captions;
}

} // namespace vumo::editor::test
