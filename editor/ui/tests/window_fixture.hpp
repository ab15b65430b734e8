#pragma once

#include <gtest/gtest.h>

#include "editor/model/tests/rig.hpp"
#include "editor/ui/app/main_form.hpp"
#include "editor/ui/compile/transfer_form.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/widgets.hpp"

inline void PrintTo(const QStringList& texts, std::ostream* stream) {
    PrintTo(texts.join(" | "), stream);
}

namespace vumo::editor::test {

/// The main window with a new project, active and driven by Qt's input functions. Message boxes are answered by
/// `Boxes` and file dialogs by `ChosenFile`.
class TWindowTest : public testing::Test {
protected:
    TWindowTest();
    ~TWindowTest() override;

    /// Ends the program, if it runs, and starts it again.
    void Restart(const QString& fileName = {});
    QString PathOf(const QString& name) const;

    /// Runs the event loop until the document's messages have reached the views.
    static void Settle();
    void Run(std::string_view action) const;
    /// Presses the keys in the main window, once that is active.
    void Press(const QKeySequence& keys) const;
    /// Runs `work` on the next modal window other than a message box. The work must close it.
    void InNextDialog(std::function<void(QDialog&)> work);
    /// Answers the next real file dialog. Those of the project's own file take `ChosenFile` instead.
    void ChooseInNextFileDialog(const QString& fileName);

    /// The view, brought to the front of its pane and focused.
    TSmokeControlTreeView& View(TViews view, int pane = 0) const;
    TDNode& Root() const { return *Form->Context.GetSystemRoot(); }
    /// Throws when the project has no node of that name.
    TDNode& Node(const QString& name) const;
    static void Click(TDNodeVirtualStringTree& view, const TDNode& node, Qt::KeyboardModifiers modifiers = {});
    /// Runs the entry, at any depth, of the view's context menu whose caption starts with the text.
    static void Choose(TDNodeVirtualStringTree& view, const QString& caption);

    TDNode& AddFireCell(const QString& name) const;
    /// From a file of the module library: "BIX", "IO/LG1".
    static TDNode& AddModule(TDNode& owner, const QString& type, const QString& name);

    vumo::test::TempFolder Folder;
    std::optional<vumo::test::MessageBoxes> Boxes;
    QString ChosenFile;
    std::unique_ptr<TMainForm> Form;
};

/// Runs on every transfer window as it appears, for as long as it lives.
class TTransferWatcher : public QObject {
public:
    explicit TTransferWatcher(std::function<void(TTransferForm&)> work);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(TTransferForm&)> FWork;
};

/// Clicks the window's button, check box or radio button with that caption.
void PressButton(const QWidget& window, const QString& caption);
void SetProductSetting(std::string_view name, const std::string& value);

/// The first-column texts of the rows directly below the node, or of the top level.
QStringList RowsBelow(TDNodeVirtualStringTree& view, const TDNode* node = nullptr);
/// The captions of the top level of the view's context menu.
QStringList MenuOf(TDNodeVirtualStringTree& view);

} // namespace vumo::editor::test
