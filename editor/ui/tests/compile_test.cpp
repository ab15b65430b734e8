#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimeEdit>

#include <gmock/gmock.h>

#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/ui/compile/check_form.hpp"
#include "editor/ui/compile/transfer_form.hpp"
#include "editor/ui/tests/window_fixture.hpp"
#include "simulator/simulator.hpp"

namespace vumo::editor::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

/// A project, not yet saved, whose central unit leads to a simulated one.
class EditorDownload : public TWindowTest {
protected:
    EditorDownload() {
        auto& unit = *Form->Context.Find<TVR2>();
        unit.IP = QString::fromStdString(Building.net_host());
        unit.Port = Building.net_port();
        unit.Timeout = 60'000;
        ChosenFile = PathOf("house.qxp");
    }

    void SaveAndRun(std::string_view action) {
        Run("SaveAsAction");
        Run(action);
    }

    TCheckForm* CheckWindow() const {
        for (QObject* child : Form->children()) {
            if (auto* window = dynamic_cast<TCheckForm*>(child)) {
                return window;
            }
        }
        return nullptr;
    }

    sim::Simulator Building{sim::load_scenario("addressed"), {.clock = sim::stopped_clock()}};
};

TEST_F(EditorDownload, NothingIsSentUnlessTheProjectIsSavedAndSound) {
    Run("TransferAction");
    EXPECT_THAT(Boxes->take_texts(), ElementsAre(StartsWith("Project must be saved")));
    EXPECT_EQ(CheckWindow(), nullptr);

    SaveAndRun("TransferAction");
    ASSERT_NE(CheckWindow(), nullptr);
    EXPECT_THAT(CheckWindow()->Memo1->toPlainText().toStdString(), EndsWith("0 warning(s), 1 error(s) ---"));
    EXPECT_TRUE(Building.telegrams().empty());
}

TEST_F(EditorDownload, ReachesTheUnitWhichThenTellsTheChecksumOfTheCheck) {
    AddModule(AddFireCell("Hall"), "BIX", "M1");
    int percent = 0;
    const TTransferWatcher watcher([&](TTransferForm& form) {
        EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
        QObject::connect(form.Meter, &QProgressBar::valueChanged, [&](int value) { percent = value; });
    });
    SaveAndRun("TransferAction");
    EXPECT_THAT(Boxes->take_texts(), ElementsAre(EndsWith(" complete")));
    EXPECT_GT(percent, 50);
    EXPECT_FALSE(Form->IsDirty());
    EXPECT_TRUE(QFile::exists(PathOf("house.bin")) && QFile::exists(PathOf("house.lst")));

    const QString checksum = CheckWindow()->Memo1->toPlainText().section("CRC32 checksum: ", 1).left(8);
    PressButton(*CheckWindow(), "Get central unit checksum");
    EXPECT_THAT(Boxes->take_texts(), ElementsAre("Checksum from Central Unit: " + checksum.toStdString()));
}

TEST_F(EditorDownload, AbortingOrClosingTheWindowFailsTheTransfer) {
    AddModule(AddFireCell("Hall"), "BIX", "M1");
    const std::function<void(TTransferForm&)> ways[] = {[](QWidget& form) { PressButton(form, "&Abort"); },
                                                        &QWidget::close};
    for (const auto& abort : ways) {
        const TTransferWatcher watcher([&](TTransferForm& form) {
            QObject::connect(form.Meter, &QProgressBar::valueChanged, [&] { abort(form); });
        });
        SaveAndRun("TransferAction");
        EXPECT_THAT(Boxes->take_texts(),
                    ElementsAre(EndsWith(" failed"), StartsWith("The Central Unit does not run its configuration: its "
                                                                "user logic and smoke task are switched off")));
        ChosenFile = PathOf("again.qxp");
    }
}

using EditorFunctionTest = TWindowTest;

TEST_F(EditorFunctionTest, SaveGivesTheChoiceToTheTickedCells) {
    AddFireCell("Hall");
    AddFireCell("Attic");
    const auto edit = [&](const std::function<void(QDialog&)>& work, const char* button) {
        Click(View(ModuleView), Node("Hall"));
        InNextDialog([&](QDialog& dialog) {
            work(dialog);
            PressButton(dialog, button);
        });
        Choose(View(ModuleView), "Damper Function Test");
        return QStringList{Node("Hall").GetText(colFunctionTest), Node("Attic").GetText(colFunctionTest)};
    };
    const auto reschedule = [](QDialog& dialog) {
        PressButton(dialog, "Mo");
        PressButton(dialog, "Tu");
        dialog.findChild<QTimeEdit*>()->setTime({8, 30});
    };
    const auto inputForAll = [](QDialog& dialog) {
        PressButton(dialog, "Use Modbus/Digital Input only");
        EXPECT_FALSE(dialog.findChild<QTimeEdit*>()->isEnabled());
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            emit label->linkActivated({});
        }
    };
    const QString untouched = "Mo/We/Fr/Su @12:00";
    EXPECT_EQ(edit(reschedule, "Cancel"), (QStringList{untouched, untouched}));
    EXPECT_EQ(edit(reschedule, "Save"), (QStringList{"Tu/We/Fr/Su @08:30", untouched}));
    EXPECT_EQ(edit(inputForAll, "Save"), QStringList(2, "Modbus/Digital Input"));
}

} // namespace
} // namespace vumo::editor::test
