// An editor project with user logic goes through the driver library into a simulated central unit: the driver's tray
// program lists the editor and its bus while the download lasts, and Field Manager's card then shows what the unit
// holds.

#include <QTreeWidgetItemIterator>

#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/field_rig.hpp"
#include "fieldapp/app/tests/support/window_driver.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/widgets.hpp"
#include "tray/ui/main_form.hpp"

namespace vumo {
namespace {

using namespace std::chrono_literals;

/// The editor's check, compiling and download of the project, in a program of its own, as the tray program sees it.
class Download {
public:
    explicit Download(const sim::Simulator& building)
        : editor_({.program = test::program_path("vumo-editor-check"),
                   .arguments = {project_.string(), (folder_ / "saved.qxp").string(),
                                 building.net_host() + ":" + std::to_string(building.net_port())}}) {}

    /// Reads its output up to the image's checksum, and gives that.
    std::string checksum() {
        constexpr std::string_view label = "CRC32 checksum: ";
        for (std::string line = editor_.read_line();; line = editor_.read_line()) {
            if (line.starts_with(label)) {
                return line.substr(label.size());
            }
        }
    }

    [[nodiscard]] bool succeeds() { return editor_.wait() == 0; }

private:
    const test::TempFolder folder_;
    const std::filesystem::path project_ =
        folder_.write("mill.qxp", test::contents_of(test::source_folder() / "tests/system/round_trips/mill.qxp"));
    test::ChildProcess editor_;
};

QStringList rowsOf(const QTreeWidget& outline) {
    QStringList rows;
    for (QTreeWidgetItemIterator item(const_cast<QTreeWidget*>(&outline)); *item; ++item) {
        rows += (*item)->text(0);
    }
    return rows;
}

TEST(DownloadThroughTheDriver, TheTrayProgramShowsTheEditorAndItsBusWhileItLasts) {
    test::start_qt();
    sim::Simulator building{sim::load_scenario("demo")};
    // A few seconds of download, over several of the tray program's readings.
    building.set_faults({.delay = 20ms});
    tray::TMainForm tray(false, [] {});
    const QTreeWidget& outline = *tray.StatusPage->ActiveApplicationsOutline;

    Download download(building);
    ASSERT_TRUE(test::eventually_in_qt([&] {
        return rowsOf(outline) == QStringList{"vumo-editor-check", "127.0.0.1"};
    })) << rowsOf(outline).join(", ").toStdString();
    EXPECT_TRUE(download.succeeds());
    EXPECT_TRUE(test::eventually_in_qt([&] { return rowsOf(outline).isEmpty(); }));
}

TEST(DownloadThroughTheDriver, FieldManagersCardShowsTheEditorsProjectAndItsChecksum) {
    const field::WithDisplay display;
    field::FieldRig rig;
    Download download(rig.building);
    const std::string checksum = download.checksum();
    ASSERT_TRUE(download.succeeds());

    field::WindowDriver ui{*rig.states};
    rig.connectOverNet();
    ASSERT_TRUE(ui.shows("Running"));
    EXPECT_EQ(ui.texts().join('|').section("Smoke Control Config|", 1).section("|Refresh status", 0, 0).toStdString(),
              "Type|Haze Editor|Project name|Logic Mill North|Checksum|" + checksum +
                  "|Fire cells|2|Damper modules|3|IO modules|1|Status|Running");
    EXPECT_THAT(ui.texts(), testing::Contains("(VR2 Ver 2.20.0)"));
    ui.screenshot("download-card");
}

} // namespace
} // namespace vumo
