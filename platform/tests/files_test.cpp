#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "tests/support/must.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace vumo::platform {
namespace {

using test::contents_of;
using test::must;
using testing::HasSubstr;

/// Makes writes fail part-way, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

TEST(ReadFile, RefusesAFileLongerThanAsked) {
    const test::TempFolder folder;
    folder.write("five", "12345");
    EXPECT_EQ(must(read_file(folder / "five", 5)), "12345");
    const auto refused = read_file(folder / "five", 4);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, std::errc::file_too_large);
    EXPECT_EQ(read_file("/dev/zero", 100'000).error().code, std::errc::file_too_large) << "a device without an end";
}

TEST(SaveFile, AFailedSaveLeavesTheOldFileWholeAndNothingBesideIt) {
    const test::TempFolder folder;
    const auto file = folder.write("project", "old");

    const auto saved = [&] {
        const FileSizeLimit limit(100);
        return save_file(file, std::string(1000, 'x'));
    }();

    ASSERT_FALSE(saved);
    EXPECT_THAT(saved.error().message, HasSubstr(file.string()));
    EXPECT_EQ(contents_of(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

TEST(SaveFile, RefusesAReadOnlyFileAFolderAndAMissingFolder) {
    const test::TempFolder folder;
    const auto read_only = folder.write("read-only", "old");
    fs::permissions(read_only, fs::perms::owner_read);
    must(create_folder(folder / "folder"));

    EXPECT_EQ(save_file(read_only, "new").error().code, std::errc::permission_denied);
    EXPECT_EQ(contents_of(read_only), "old");
    EXPECT_FALSE(save_file(folder / "folder", "new"));
    EXPECT_TRUE(save_file(folder / "missing/file", "new").error().is_not_found());
}

TEST(SaveFile, WritesThroughALinkAndKeepsThePermissions) {
    const test::TempFolder folder;
    const auto file = folder.write("shared", "old");
    const auto group_writable = fs::perms(0660);
    fs::permissions(file, group_writable);
    fs::create_symlink(file, folder / "link");

    must(save_file(folder / "link", std::string_view("a\0b", 3)));

    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(contents_of(file), std::string_view("a\0b", 3));
    EXPECT_EQ(fs::status(file).permissions(), group_writable);
}

TEST(Folders, ARuntimeFolderThatOthersCanReachIsRefused) {
    fs::permissions(must(runtime_folder()), fs::perms::others_all, fs::perm_options::add);

    EXPECT_FALSE(runtime_folder());
}

TEST(Folders, TheDocumentsFolderFollowsTheDesktopsLanguage) {
    EXPECT_EQ(documents_folder(), home_folder() / "Documents");

    must(create_folder(config_folder()));
    const std::vector<std::pair<std::string, fs::path>> cases{{"$HOME/Dokument", home_folder() / "Dokument"},
                                                              {"$HOME", home_folder()},
                                                              {"/srv/Dokument", "/srv/Dokument"},
                                                              {"$HOMEDokument", home_folder() / "Documents"},
                                                              {"Dokument", home_folder() / "Documents"}};
    for (const auto& [setting, folder] : cases) {
        must(save_file(config_folder().parent_path() / "user-dirs.dirs",
                       "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"" + setting + "\"\n"));
        EXPECT_EQ(documents_folder(), folder) << setting;
    }
}

} // namespace
} // namespace vumo::platform
