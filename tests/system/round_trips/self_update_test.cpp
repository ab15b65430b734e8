// An installed Field Manager finds a newer release on the update server at its start, hands over to the updater and
// ends; the updater installs the release over it, and the new Field Manager starts with its workbench.

#include <csignal>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "packaging/tests/release.hpp"
#include "platform/processes/process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/private_home.hpp"
#include "updater/tests/support/publisher.hpp"

namespace fs = std::filesystem;

namespace vumo {
namespace {

using test::contents_of;
using test::must;

/// A release of the real programs of this build, which the release's setup lays out as `cmake --install` does.
class SuiteRelease {
public:
    explicit SuiteRelease(const std::string& version) : release_(version) {
        const auto& tree = release_.tree();
        for (const auto* program : {"vumo-field-manager", "vumo-studio", "au_vumo"}) {
            fs::copy_file(test::program_path(program), tree / "bin" / program, fs::copy_options::overwrite_existing);
        }
        fs::copy(test::build_folder() / "share/vumo", tree / "share/vumo",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    }

    [[nodiscard]] fs::path setup() const { return release_.make_setup(); }

private:
    test::Release release_;
};

/// The ids of the processes that run this program file.
std::vector<int> running(const fs::path& program) {
    std::vector<int> ids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos &&
            fs::read_symlink(entry.path() / "exe", error) == program) {
            ids.push_back(std::stoi(name));
        }
    }
    return ids;
}

bool is_shown(const std::string& window) {
    return must(platform::run_captured({"xwininfo", {"-name", window}})).exit_code == 0;
}

/// The copy of the updater that Field Manager starts, and the folder of the setup that the updater downloads.
bool holds_what_an_update_leaves(const fs::path& folder) {
    return std::ranges::any_of(fs::directory_iterator(folder), [](const auto& entry) {
        const auto name = entry.path().filename().string();
        return name.starts_with("vumo_field_manager_updater") || name.starts_with(".tmp");
    });
}

class SelfUpdate : public testing::Test {
protected:
    ~SelfUpdate() override {
        // The programs were started by the setups, out of our reach; they are ended by the ids of their files here.
        for (const auto* program : {"vumo-field-manager", "vumo-studio"}) {
            for (const auto id : running(installed / "bin" / program)) {
                ::kill(id, SIGTERM);
            }
        }
        std::ignore = test::eventually([&] {
            return running(installed / "bin/vumo-field-manager").empty() &&
                   running(installed / "bin/vumo-studio").empty();
        });
    }

    const test::TempFolder temporary;
    /// The updater's copy and the setup's download go here, where the test can see what is left of them.
    const test::ScopedVariable temporaryFolder{"TMPDIR", temporary.path()};
    test::Publisher publisher;
    const test::TempFolder folder;
    const fs::path installed = folder / "VUMO suite";
};

TEST_F(SelfUpdate, AnInstalledFieldManagerUpdatesItselfAndStartsAsTheNewVersionWithItsWorkbench) {
    // The new release is this build, as its programs know it; the installed one is older.
    const std::string newVersion = VUMO_VERSION;
    publisher.announce("stable", {newVersion});
    publisher.offer("stable", {publisher.sign(SuiteRelease(newVersion).setup())});

    // The setup starts the Field Manager that it has installed, which finds the update.
    test::run_tool(SuiteRelease("1.0.0").setup(), {"/VERYSILENT", "/DIR=" + installed.string()});

    ASSERT_TRUE(test::eventually([&] { return test::installed_value("Version") == newVersion; }))
        << "the update was not installed";
    EXPECT_EQ(contents_of(installed / "share/vumo/version"), newVersion);
    EXPECT_THAT(publisher.server().take_requests(),
                testing::ElementsAre("/stable/versions/zrt", "/stable/versions/zrt", "/stable/setups/zrt_setup.exe"))
        << "Field Manager's check, then the updater's run";

    EXPECT_TRUE(test::eventually([&] { return running(installed / "bin/vumo-field-manager").size() == 1; }));
    EXPECT_TRUE(test::eventually([] { return is_shown("VUMO Field Manager"); }));
    EXPECT_TRUE(test::eventually([&] { return running(installed / "bin/vumo-studio").size() == 1; }))
        << "the new Field Manager runs without its workbench";
    // The new version went past its start-up's check, which it skips, to the clean-up of the updater's copy.
    EXPECT_TRUE(test::eventually([&] { return !holds_what_an_update_leaves(temporary.path()); }));
    EXPECT_TRUE(publisher.server().take_requests().empty()) << "the first start after an update checked again";
}

} // namespace
} // namespace vumo
