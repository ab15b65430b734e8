#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "driver/status/fields.hpp"
#include "driver/status/published_bus.hpp"
#include "platform/processes/instance_lock.hpp"
#include "platform/processes/process.hpp"
#include "platform/settings/registry.hpp"
#include "platform/storage/folders.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/widgets.hpp"
#include "tray/ui/main_form.hpp"

namespace vumo::tray {
namespace {

using test::must;
using testing::ElementsAre;

constexpr auto PortNumber = R"(DefaultDeviceSetup\NetSetup\PortNumber)";
constexpr auto CommPort = R"(DefaultDeviceSetup\SerialSetup\CommPort)";

/// Whether the program has its own handler for each of the signals, read from the system's view of it.
bool Catches(int processId, const std::vector<int>& wanted) {
    std::ifstream status("/proc/" + std::to_string(processId) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:")) {
            const auto caught = std::stoull(line.substr(line.find_first_not_of(" \t", 7)), nullptr, 16);
            return std::ranges::all_of(wanted, [&](int signal) { return ((caught >> (signal - 1)) & 1) != 0; });
        }
    }
    return false;
}

class MainForm : public testing::Test {
protected:
    void Start(bool hasNotificationArea = false) {
        form.emplace(hasNotificationArea, [this] { terminated = true; });
    }

    static void ClickOn(QTreeWidgetItem* item) {
        auto* tree = item->treeWidget();
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    /// Leaves the text unconfirmed in the row's edit field.
    void Type(std::string_view path, const QString& text) {
        test::show_and_activate(*form);
        ASSERT_TRUE(test::eventually_in_qt([&] { return form->findChild<QLineEdit*>() == nullptr; }));
        ClickOn(form->ComponentInspector1->ItemAt(path));
        auto* field = form->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    void Press(QPushButton* button, QMessageBox::StandardButton answer) {
        boxes.answer(answer);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static std::string Shown(const TPropertyGrid* grid, std::string_view path) {
        return grid->ItemAt(path)->text(1).toStdString();
    }

    test::MessageBoxes boxes;
    const platform::RegistryKey net =
        platform::RegistryKey(platform::RegistryRoot::User, driver::SetupKey).subkey(R"(DefaultDeviceSetup\NetSetup)");
    const platform::RegistryKey serial = platform::RegistryKey(platform::RegistryRoot::User, driver::SetupKey)
                                             .subkey(R"(DefaultDeviceSetup\SerialSetup)");
    const driver::TVumoApplications table;
    bool terminated = false;
    std::optional<TMainForm> form;
};

TEST_F(MainForm, ApplySavesEvenAnUnconfirmedValueAndTellsTheLibraries) {
    Start();
    EXPECT_FALSE(form->ApplyButton->isEnabled());
    Type(PortNumber, "2000");

    Press(form->ApplyButton, QMessageBox::Yes);

    EXPECT_THAT(boxes.take_texts(), ElementsAre("Setup changed. Save?"));
    EXPECT_EQ(must(net.read_text("PortNumber")), "2000");
    EXPECT_EQ(must(net.read_text("NetTimeout")), "2000");
    EXPECT_EQ(table.ReInitCounter(), 1);
    EXPECT_FALSE(form->ApplyButton->isEnabled());
}

TEST_F(MainForm, ApplyAnsweredNoDropsTheEditsAndStaysEnabled) {
    Start();
    Type(PortNumber, "2000");

    Press(form->ApplyButton, QMessageBox::No);

    EXPECT_THAT(boxes.take_texts(), ElementsAre("Setup changed. Save?"));
    EXPECT_EQ(Shown(form->ComponentInspector1, PortNumber), "1024");
    EXPECT_TRUE(form->ApplyButton->isEnabled());
    EXPECT_FALSE(net.exists());
    EXPECT_EQ(table.ReInitCounter(), 0);
}

TEST_F(MainForm, EndingWhileTheSaveQuestionShowsKeepsTheEditsForTheEnd) {
    Start();
    Type(PortNumber, "2000");

    boxes.end_program();
    QTimer::singleShot(0, form->ApplyButton, [this] { QTest::mouseClick(form->ApplyButton, Qt::LeftButton); });
    // As the program runs, whose stop ends this loop together with the question's; given up on should none show.
    QTimer::singleShot(test::patience, form->ApplyButton, [] { QApplication::exit(1); });
    ASSERT_EQ(QApplication::exec(), 0);

    EXPECT_THAT(boxes.take_texts(), ElementsAre("Setup changed. Save?"));
    EXPECT_FALSE(net.exists());
    form.reset();
    EXPECT_EQ(must(net.read_text("PortNumber")), "2000");
    EXPECT_EQ(table.ReInitCounter(), 0);
}

TEST_F(MainForm, ARefusedValueIsAnnouncedAndNothingIsSaved) {
    Start();
    Type(PortNumber, "1023");

    Press(form->ApplyButton, QMessageBox::Ok);

    std::vector<std::string> texts;
    ASSERT_TRUE(test::eventually_in_qt([&] { return !(texts = boxes.take_texts()).empty(); }));
    EXPECT_THAT(texts, ElementsAre("Invalid value (allowed: 1024 - 65535)"));
    EXPECT_EQ(Shown(form->ComponentInspector1, PortNumber), "1024");
    EXPECT_FALSE(net.exists());
}

TEST_F(MainForm, APortNameThatTheDriverRefusesIsRefusedWithWhatTheSetupKeeps) {
    Start();
    Type(CommPort, "COM01");

    Press(form->ApplyButton, QMessageBox::Ok);

    std::vector<std::string> texts;
    ASSERT_TRUE(test::eventually_in_qt([&] { return !(texts = boxes.take_texts()).empty(); }));
    EXPECT_THAT(texts,
                ElementsAre(testing::EndsWith(R"("COM01" names no serial port.)"
                                              "\nThe setup keeps COM1, and buses that are open keep their ports.")));
    EXPECT_EQ(Shown(form->ComponentInspector1, CommPort), "COM1");
    EXPECT_FALSE(serial.exists());
}

TEST_F(MainForm, AStoredPortNameThatTheDriverRefusesIsReportedAtTheStart) {
    must(serial.write("CommPort", "COM01"));
    Start();

    std::vector<std::string> texts;
    ASSERT_TRUE(test::eventually_in_qt([&] { return !(texts = boxes.take_texts()).empty(); }));
    EXPECT_THAT(texts, ElementsAre(testing::StartsWith(R"(The stored CommPort "COM01" names no serial port.)")));
    EXPECT_EQ(Shown(form->ComponentInspector1, CommPort), "COM01");
}

TEST_F(MainForm, AFailedSaveIsReportedAndKeepsTheWindowOpen) {
    must(net.write("PortNumber", "1024"));
    std::filesystem::permissions(platform::config_folder() /
                                     "registry/Software/VUMO/VUMO Driver 3.0/DefaultDeviceSetup/NetSetup/@PortNumber",
                                 std::filesystem::perms::owner_read);
    Start();
    Type(PortNumber, "2000");

    Press(form->CloseButton, QMessageBox::Yes);

    EXPECT_THAT(boxes.take_texts(), ElementsAre("Setup changed. Save?", testing::HasSubstr("Permission denied")));
    EXPECT_TRUE(form->ApplyButton->isEnabled());
    EXPECT_FALSE(terminated);
}

TEST_F(MainForm, DroppedEditsAreNotSavedAtTheEndNorAreOthersValuesOverwritten) {
    Start(true);
    EXPECT_FALSE(form->isVisible());
    Type(PortNumber, "2000");
    ASSERT_TRUE(form->ComponentInspector1->CommitEdit());

    Press(form->CancelButton, QMessageBox::Cancel);
    EXPECT_TRUE(form->isVisible());
    Press(form->CancelButton, QMessageBox::Yes);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(terminated);

    must(net.write("CompatibleMode", "True"));
    form.reset();
    EXPECT_EQ(must(net.read_text("PortNumber")), "1024");
    EXPECT_EQ(must(net.read_text("CompatibleMode")), "True");
    EXPECT_EQ(table.ReInitCounter(), 0);
}

TEST_F(MainForm, ClosingFromOutsideAsksFirst) {
    Start();
    boxes.answer(QMessageBox::No);
    form->close();
    EXPECT_FALSE(terminated);

    boxes.answer(QMessageBox::Yes);
    form->close();
    EXPECT_TRUE(terminated);
}

TEST_F(MainForm, TheSignalsThatEndASessionEndItAsItsExitDoes) {
    const std::vector stopSignals{SIGTERM, SIGINT, SIGHUP};
    for (const int signal : stopSignals) {
        SCOPED_TRACE(::strsignal(signal));
        must(net.write("NetTimeout", "3000"));
        std::ignore = net.remove("PortNumber");
        test::ChildProcess tray({.program = test::program_path("VUMODLLM")});
        ASSERT_TRUE(test::eventually([&] { return Catches(tray.id(), stopSignals); }));

        tray.send_signal(signal);

        EXPECT_EQ(tray.wait(), 0);
        EXPECT_EQ(must(net.read_text("PortNumber")), "1024");
        EXPECT_EQ(must(net.read_text("NetTimeout")), "3000");
    }
}

TEST_F(MainForm, AnUnreadableValueIsReportedOnceAndItsBoxEndsWithTheSession) {
    must(net.write("PortNumber", "many"));
    test::ChildProcess tray({.program = test::program_path("VUMODLLM")});
    ASSERT_TRUE(test::eventually([&] { return Catches(tray.id(), {SIGTERM}); }));

    tray.send_signal(SIGTERM);

    EXPECT_EQ(tray.wait(), 0);
    EXPECT_EQ(must(net.read_text("PortNumber")), "1024");
}

TEST_F(MainForm, TheOutlineFollowsTheBusesAndTheGridTheSelectedOne) {
    Start();
    test::show_and_activate(*form);
    form->PageControl1->setCurrentWidget(form->StatusPage);
    const auto* outline = form->StatusPage->ActiveApplicationsOutline;
    std::optional<driver::TPublishedBus> bus(std::in_place, driver::RVumoBusStatus{.SerialSetup = {.CommPort = {'A'}}});

    form->UpdateTimerTimer();
    ASSERT_EQ(outline->topLevelItemCount(), 1);
    EXPECT_EQ(outline->topLevelItem(0)->text(0), "tray_window_tests");
    ClickOn(outline->topLevelItem(0)->child(0));

    bus->Status().CommDone(1, 5, VUMO_SILENT, driver::GetMsTick());
    form->UpdateTimerTimer();
    EXPECT_EQ(Shown(form->StatusPage->ComponentInspector, "Error"), "Error 1: Silent (Module 1:5)");

    bus.reset();
    form->UpdateTimerTimer();
    EXPECT_EQ(outline->topLevelItemCount(), 0);
    EXPECT_EQ(form->StatusPage->ComponentInspector->topLevelItemCount(), 0);
}

TEST_F(MainForm, EndedApplicationsAreNotListedFromTheStartOn) {
    const driver::TMapMemory<driver::RVumoStatus> raw(driver::ApplicationTableName);
    test::ChildProcess ended({.program = "true"});
    ended.wait();
    const driver::TVumoApp heldOpen(0);
    raw.Mem().VumoAppProcIDs[0] = ended.id();
    test::ChildProcess running({.program = "sleep", .arguments = {"60"}});
    const driver::TVumoApp block(1);
    raw.Mem().VumoAppProcIDs[1] = running.id();
    ++raw.Mem().UpdateCount;

    Start(true);
    const auto* outline = form->StatusPage->ActiveApplicationsOutline;
    ASSERT_EQ(outline->topLevelItemCount(), 1);

    running.kill();
    form->UpdateTimerTimer();
    EXPECT_EQ(outline->topLevelItemCount(), 0);
}

TEST_F(MainForm, AToolFromTheRegistryIsTheMenusSecondEntry) {
    const test::TempFolder folder;
    const platform::RegistryKey tool(platform::RegistryRoot::User, R"(Software\VUMO\Tools\Marker)");
    must(tool.write("ExePath", "touch"));
    must(tool.write("Arg", '"' + (folder / "a; b").string() + '"'));
    Start();

    const auto* submenu = form->TrayPopupMenu.actions().at(1)->menu();
    ASSERT_NE(submenu, nullptr);
    submenu->actions().at(0)->trigger();

    EXPECT_TRUE(test::eventually_in_qt([&] { return std::filesystem::exists(folder / "a; b"); }));
}

TEST_F(MainForm, ASecondStartEndsSilently) {
    const auto firstStart = must(platform::InstanceLock::try_acquire("VUMODLLM"));

    const auto second = must(platform::run_captured({.program = test::program_path("VUMODLLM")}));

    EXPECT_EQ(second.exit_code, 0);
    EXPECT_EQ(second.output + second.errors, "");
}

} // namespace
} // namespace vumo::tray
