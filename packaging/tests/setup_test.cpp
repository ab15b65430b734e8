#include <gmock/gmock.h>

#include "packaging/setup/payload.hpp"
#include "packaging/tests/release.hpp"
#include "platform/processes/instance_lock.hpp"
#include "platform/settings/installation.hpp"
#include "platform/settings/registry.hpp"
#include "platform/storage/folders.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"

namespace fs = std::filesystem;

namespace vumo::setup {
namespace {

using test::contents_of;
using test::installed_value;
using test::must;
using test::Release;
using testing::HasSubstr;

class SetupProgram : public testing::Test {
protected:
    SetupProgram() {
        const Release old("1.2.0");
        old.tree().write("bin/dropped-later", "");
        old.install_into(folder);
    }

    platform::Command command_for(const fs::path& setup) const {
        return {.program = setup, .arguments = {"/VERYSILENT", "/DIR=" + folder.string()}};
    }

    void expect_refusal(const fs::path& setup, std::string_view reason) const {
        const auto run = must(platform::run_captured(command_for(setup)));
        EXPECT_NE(run.exit_code, 0);
        EXPECT_THAT(run.errors, HasSubstr(reason));
        EXPECT_EQ(contents_of(folder / "share/vumo/version"), "1.2.0");
        EXPECT_EQ(installed_value("Version"), "1.2.0");
        EXPECT_EQ(entries_beside_folder(), 1);
    }

    std::ptrdiff_t entries_beside_folder() const { return std::distance(fs::directory_iterator(parent.path()), {}); }

    const test::TempFolder parent;
    const fs::path folder = parent / "VUMO suite";
    const Release release{"1.3.0"};
};

TEST_F(SetupProgram, ReplacesTheInstallationButKeepsTheUsersFiles) {
    const platform::RegistryKey switches(platform::RegistryRoot::User, platform::field_manager_key);
    must(switches.write("StartedSiceLastInstall", "True"));
    parent.write(folder / "bin/Options.ini", "mine");

    release.install_into(folder / "");

    EXPECT_EQ(contents_of(folder / "share/vumo/version"), "1.3.0");
    EXPECT_EQ(contents_of(folder / "bin/Options.ini"), "mine");
    EXPECT_FALSE(fs::exists(folder / "bin/dropped-later"));
    EXPECT_EQ(entries_beside_folder(), 1);
    EXPECT_EQ(installed_value("Version"), "1.3.0");
    EXPECT_EQ(installed_value("InstallDir"), folder);
    EXPECT_EQ(installed_value("InstallPath"), folder / "bin/vumo-field-manager");
    EXPECT_EQ(must(switches.read_text("StartedSiceLastInstall")), "False");
}

TEST_F(SetupProgram, TheMenuEntriesLeadIntoTheInstallation) {
    release.tree().write("share/applications/a.desktop", "[Desktop Entry]\nExec=tool open %f\nIcon=a\n");

    release.install_into(parent / "100% $uite");

    const auto root = parent.path().string();
    EXPECT_EQ(contents_of(platform::menu_folder() / "a.desktop"),
              "[Desktop Entry]\nExec=\"" + root + R"(/100%% \\$uite/bin/tool" open %f)" + "\nIcon=" + root +
                  "/100% $uite/share/icons/hicolor/scalable/apps/a.svg\n");
}

TEST_F(SetupProgram, TheOldInstallationStaysWhenTheSetupIsCut) {
    const auto setup = release.make_setup();
    fs::resize_file(setup, fs::file_size(setup) - 1);

    expect_refusal(setup, "damaged");
}

TEST_F(SetupProgram, TheOldInstallationReturnsWhenTheNewOneCannotStart) {
    fs::remove(release.tree() / "bin/vumo-field-manager");

    expect_refusal(release.make_setup(), "Cannot start");
}

TEST_F(SetupProgram, AFolderOfOtherThingsIsLeftAlone) {
    fs::remove(folder / ".installed-files");

    expect_refusal(release.make_setup(), "something other than an installation");
}

TEST_F(SetupProgram, AKilledSetupLeavesAWholeInstallationAndTheNextOneTidiesUp) {
    constexpr int file_count = 40;
    for (int number = 0; number < file_count; ++number) {
        release.tree().write("new/" + std::to_string(number), "");
    }
    const auto setup = release.make_setup();
    const auto staging = parent / ".VUMO suite.vumo-setup";

    for (const auto& moment : {staging, staging / "new/2", staging / ".installed-files", folder / "new"}) {
        test::ChildProcess running(command_for(setup));
        ASSERT_TRUE(test::eventually([&] { return fs::exists(moment) || !running.is_running(); }));
        running.kill();
        ASSERT_TRUE(test::eventually([] { return must(platform::InstanceLock::try_acquire("setup")).has_value(); }));

        const bool is_new = contents_of(folder / "share/vumo/version") == "1.3.0";
        EXPECT_EQ(fs::exists(folder / "bin/dropped-later"), !is_new) << moment;
        EXPECT_TRUE(fs::exists(installed_value("InstallPath"))) << moment;
        if (is_new) {
            EXPECT_EQ(std::distance(fs::directory_iterator(folder / "new"), {}), file_count) << moment;
        }
    }
    Release("1.4.0").install_into(folder);
    EXPECT_EQ(entries_beside_folder(), 1);
}

TEST(Unpack, RefusesWhatCouldReachOutsideTheFolder) {
    const test::TempFolder folder;
    folder.write("source/file", "x");
    fs::create_symlink("..", folder / "source/link");
    const auto outside = (folder / "outside").string();

    for (const auto& [member, name] : std::initializer_list<std::pair<std::string, std::string>>{
             {"file", "../outside"}, {"file", "a/../../outside"}, {"file", outside}, {"link", "link"}}) {
        test::run_tool("tar", {"--create", "--zstd", "--absolute-names", "--transform=s|^file$|" + name + "|", "--file",
                               folder / "archive", "-C", folder / "source", member});

        const auto unpacked = unpack(contents_of(folder / "archive"), folder / "target");

        ASSERT_FALSE(unpacked) << name;
        EXPECT_THAT(unpacked.error().message, HasSubstr("leaves its folder: " + name));
        EXPECT_FALSE(fs::exists(outside)) << name;
    }
}

} // namespace
} // namespace vumo::setup
