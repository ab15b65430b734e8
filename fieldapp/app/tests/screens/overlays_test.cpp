#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <filesystem>

#include "fieldapp/app/controls/screen_wrapper/add_dff/add_dff_model.hpp"
#include "fieldapp/app/dff/dff_utils.hpp"
#include "fieldapp/app/tests/support/scripted_window.hpp"
#include "platform/storage/files.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

class Overlays : public ScriptedWindow {
protected:
    Overlays() {
        std::filesystem::remove_all(getDffDir());
        ui.resize(MainWindow::smallestSize);
    }

    QUrl file(const std::string& name, std::string_view bytes = "form") const {
        return QUrl::fromLocalFile(folder.write(name, bytes).c_str());
    }

    void replaceText(const QString& field, const QString& text) {
        ui.click(field);
        ui.press(Qt::Key_A, Qt::ControlModifier);
        ui.press(Qt::Key_Delete);
        ui.type(text);
    }

    /// Types the path into Qt's own picker.
    void pickFile(const QUrl& chosen) {
        ui.click("fileBox");
        ASSERT_TRUE(ui.shows("Filter"));
        ui.press(Qt::Key_L, Qt::ControlModifier);
        ui.type(chosen.toLocalFile());
        ui.press(Qt::Key_Return);
        ASSERT_TRUE(ui.lacks("Selecting file...") && ui.lacks("Filter"));
    }

    /// As a file browser does it.
    void dropOnWindow(const QList<QUrl>& files) {
        QMimeData data;
        data.setUrls(files);
        const QPoint place(300, 300);
        QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, {});
        QGuiApplication::sendEvent(&ui.window, &enter);
        QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, {});
        QGuiApplication::sendEvent(&ui.window, &drop);
        ASSERT_TRUE(ui.lacks("Reading file..."));
    }

    void loseConnection() { app.receive(DisconnectedResponse{}); }

    test::TempFolder folder;
};

TEST_F(Overlays, TheWatchdogFormTakesZeroTo63AndNeedsTheBus) {
    app.connect();
    app.states.setWatchdog.open(app.controller);
    EXPECT_FALSE(ui.item("Set watchdog").isEnabled());
    EXPECT_FALSE(ui.find("* Input a number"));
    const std::pair<QString, QString> cases[]{
        {"", "* Input a number"},      {"-1", "* Must be positive"},     {"64", "* Cannot be greater than 63"},
        {"0", "0 seconds to disable"}, {"0x3F", "0 seconds to disable"},
    };
    for (const auto& [text, line] : cases) {
        replaceText("Watchdog time", text);
        ui.press(Qt::Key_Escape);
        EXPECT_TRUE(ui.shows(line)) << line.toStdString();
        EXPECT_EQ(ui.item("Set watchdog").isEnabled(), !line.startsWith('*'));
    }
    // A pasted line break is no part of a number: the field keeps what it held.
    QGuiApplication::clipboard()->setText("2\n5");
    ui.click("Watchdog time");
    ui.press(Qt::Key_A, Qt::ControlModifier);
    ui.press(Qt::Key_V, Qt::ControlModifier);
    ui.press(Qt::Key_Escape);
    EXPECT_TRUE(ui.shows("0x3F"));
    ui.screenshot("watchdog-form");
    ui.click("Set watchdog");
    EXPECT_EQ(app.takeSent<SetWatchdogRequest>().at(0).watchdogSeconds, 63);
    EXPECT_TRUE(ui.shows("Scanning for damper modules"));
    app.receive(SetWatchdogProgressResponse{0.425, 3});
    EXPECT_TRUE(ui.shows("Watchdog set on 3 damper modules"));
    EXPECT_FALSE(ui.find("Close") || ui.find("closeModal"));
    ui.screenshot("watchdog-progress");

    loseConnection();
    EXPECT_FALSE(ui.item("Set watchdog").isEnabled());
    ui.click("Close");
    EXPECT_FALSE(app.states.setWatchdog.isOpen());
}

TEST_F(Overlays, TheWatchdogResultSaysHowFarTheRunGot) {
    using enum VumoCommunicationError;
    const std::tuple<QString, int, std::optional<WatchdogFailure>, QString> cases[]{
        {"30", 12, {}, "Watchdog set to 30 seconds on 12 damper modules"},
        {"00", 12, {}, "Watchdog removed from 12 damper modules"},
        {"30", 0, {}, "No damper modules found"},
        {"30", 0, WatchdogFailure{Address{0, 5}, {}}, "Failed to write watchdog time to 00:05"},
        {"30", 0, WatchdogFailure{Address{0, 5}, doubleAddressing}, "Double addressing encountered at 00:05"},
        {"30", 0, WatchdogFailure{{}, silent}, "Silent Error at central unit"},
        {"30", 0, WatchdogFailure{{}, unknownCentralVumoAddr},
         "Could not write watchdog time to central unit, please move the central unit to the standard VUMO address."},
        {"30", 4, WatchdogFailure{Address{61, 7}, invalidReply},
         "Invalid module reply at 61:07\nWatchdog set on 4 damper modules before encountering the error"},
    };
    app.connect();
    for (const auto& [time, count, failure, result] : cases) {
        app.states.setWatchdog.open(app.controller);
        ui.click("Watchdog time");
        ui.type(time);
        ui.click("Set watchdog");
        app.receive(SetWatchdogProgressResponse{1, count});
        app.receive(failure ? VumoLoopResponse(SetWatchdogFailedResponse{*failure}) : SetWatchdogFinishedResponse{});
        EXPECT_TRUE(ui.shows(result)) << result.toStdString();
        ui.screenshot(QString("watchdog-result-%1-%2").arg(count).arg(failure.has_value()));
        ui.click("Close");
    }

    // A serial port has no central unit behind it to name.
    const std::pair<VumoConnectionConfig, QString> links[]{
        {NetworkConnectionConfig{"10.0.0.1", 1024}, "Central unreachable at 61:32"},
        {SerialConnectionConfig{"/dev/ttyUSB0", 4800}, "Serial adapter unreachable at 61:32"},
    };
    for (const auto& [connection, result] : links) {
        loseConnection();
        app.connect(connection);
        app.states.setWatchdog.open(app.controller);
        app.controller.setAllWatchdogs(30);
        app.receive(SetWatchdogFailedResponse{{Address{61, 32}, centralUnreachable}});
        EXPECT_TRUE(ui.shows(result)) << result.toStdString();
        ui.click("Close");
    }
}

TEST_F(Overlays, ResettingDetectorsIsConfirmedAndCannotBeClosed) {
    app.states.confirmResetDetectors.open();
    EXPECT_FALSE(ui.item("Reset detectors").isEnabled());
    app.connect();
    ui.screenshot("detectors-confirm");
    ui.click("Reset detectors");
    EXPECT_EQ(app.takeSent<ResetAllDetectorsRequest>().size(), 1);
    app.receive(ResetDetectorsProgressResponse{0.5});
    EXPECT_TRUE(ui.shows("50.0%"));
    EXPECT_FALSE(ui.find("Cancel") || ui.find("closeModal"));
    ui.screenshot("detectors-progress");
    app.receive(FinishedResettingDetectorsResponse{});
    EXPECT_TRUE(ui.lacks("RESETTING SMOKE DETECTORS..."));
    EXPECT_FALSE(ui.find("RESET SMOKE DETECTORS"));
}

TEST_F(Overlays, AnUploadNeedsAFileATargetAndTheBusAndItsChoicesLast) {
    app.connect();
    app.states.uploadCfg.open();
    ui.click("Central unit");
    EXPECT_FALSE(ui.item("Upload").isEnabled());
    pickFile(file("fan room.cfg"));

    // A cancelled picker keeps the choice.
    ui.click("fileBox");
    EXPECT_TRUE(ui.shows("Selecting file..."));
    ui.click("Cancel");
    EXPECT_TRUE(ui.lacks("Selecting file..."));
    EXPECT_TRUE(ui.item("Upload").isEnabled());

    ui.click("Module");
    for (const auto& [address, isValid] : {std::pair{"05:05", false}, {"00:60", false}, {"61:05", true}}) {
        ui.click("group");
        ui.type(QString(address).left(2));
        ui.press(Qt::Key_Tab);
        ui.type(QString(address).right(2));
        ui.press(Qt::Key_Escape);
        EXPECT_EQ(ui.item("Upload").isEnabled(), isValid) << address;
    }
    ui.screenshot("upload-form");
    ui.click("Upload");
    const auto request = app.takeSent<UploadCfgRequest>().at(0);
    EXPECT_EQ(request.target, UnitTarget(Address{61, 5}));
    EXPECT_EQ(request.path, folder / "fan room.cfg");
    EXPECT_TRUE(ui.shows("Uploading CFG..."));
    EXPECT_FALSE(ui.find("closeModal"));
    app.receive(UploadCfgFinishedResponse{});
    EXPECT_TRUE(ui.lacks("WRITE CFG"));

    app.states.uploadCfg.open();
    EXPECT_TRUE(ui.shows("fan room.cfg"));
    EXPECT_TRUE(ui.item("Upload").isEnabled());
    loseConnection();
    EXPECT_FALSE(ui.item("Upload").isEnabled());
}

TEST_F(Overlays, ADroppedFormIsStoredForTheModuleThatLackedOne) {
    app.connect();
    app.receive(DffErrorResponse{DffError::notSupported, DffId::next(), DffParts{"QX3", 2, {}}});
    app.states.addDff.setOpenReason(OpenReason::error);
    for (const auto* part : {"QX3", "2", "any"}) {
        EXPECT_FALSE(ui.item(part).isEnabled()) << part;
    }

    const QList<QUrl> ignored[]{{file("a.dff"), file("b.dff")}, {file("a.txt")}, {file("empty.dff", "")}};
    for (const auto& files : ignored) {
        dropOnWindow(files);
        EXPECT_FALSE(ui.item("Submit").isEnabled());
    }
    dropOnWindow({file("Module.DFF")});
    EXPECT_TRUE(ui.shows("Module.DFF"));
    replaceText("Option", "4");
    ui.screenshot("dff-form");
    ui.click("Submit");
    EXPECT_TRUE(ui.shows("DFF file added successfully"));
    EXPECT_EQ(test::contents_of(getDffDir() / "QX3-2_004.dff"), "form");
    ui.screenshot("dff-added");

    app.clock.advance(3s);
    EXPECT_EQ(app.states.addDff.openReason(), OpenReason::closed);
    dropOnWindow({});
    EXPECT_FALSE(ui.item("Submit").isEnabled());
    EXPECT_FALSE(ui.find("Module.DFF"));
}

TEST_F(Overlays, AFormsPartsMakeItsNameOrAMessage) {
    const std::pair<std::array<QString, 3>, QString> cases[]{
        {{"QX2", "", "4"}, "QX2-0_004.dff"},        {{"QX2", "ANY", "Any"}, "QX2.dff"},
        {{"T03", "-7", "0xF"}, "T03-7_015.dff"},    {{"../", "1", "1"}, "* Invalid article ID"},
        {{"QX2", "x", "1"}, "* Number or \"any\""}, {{"QX2", "1", ""}, "* Number or \"any\""},
        {{"QX2", "1", "-1"}, "* Must be positive"},
    };
    AddDffModel form;
    form.attach(app.states);
    for (const auto& [texts, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        app.states.addDff.setOpenReason(OpenReason::manual);
        form.selectFile(file("any.dff"));
        ASSERT_TRUE(ui.eventually([&] { return !form.isReading(); }));
        for (const auto part : {AddDffModel::ArticleId, AddDffModel::Variant, AddDffModel::Option}) {
            form.edit(part, texts.at(part));
            form.leave(part);
        }
        if (expected.startsWith('*')) {
            EXPECT_EQ(form.articleIdError() + form.variantError() + form.optionError(), expected);
            EXPECT_FALSE(form.canSubmit());
        } else {
            form.submit();
            ASSERT_TRUE(ui.eventually([&] { return form.isAdded(); }));
            EXPECT_TRUE(exists(getDffDir() / expected.toStdString()));
        }
        form.close();
    }
}

TEST_F(Overlays, AFormThatCannotBeReadOrWrittenOpensTheErrorDialog) {
    dropOnWindow({QUrl::fromLocalFile((folder / "missing.dff").c_str())});
    ui.click("OK");
    const auto huge = file("huge.dff");
    std::filesystem::resize_file(huge.toLocalFile().toStdString(), 2 * platform::longest_chosen_file);
    dropOnWindow({huge});
    EXPECT_TRUE(ui.shows(huge.toLocalFile() + " is too large to open: 64.0 MB, where at most 32.0 MB are read"));
    ui.click("OK");
    EXPECT_FALSE(ui.find("huge.dff"));

    std::filesystem::create_directories(getDffDir() / "QX2-0_001.dff" / "in the way");
    dropOnWindow({file("a.dff")});
    replaceText("Article ID", "qx2");
    replaceText("Option", "1");
    ui.click("Submit");
    ui.click("OK");
    EXPECT_FALSE(ui.find("DFF file added successfully"));
    ui.click("closeModal");
    EXPECT_EQ(app.states.addDff.openReason(), OpenReason::closed);
}

} // namespace
} // namespace vumo::field
