// The editor killed in the middle of saving a project leaves the file whole: byte for byte the old or the new
// version, which the editor opens again.

#include <array>
#include <chrono>
#include <set>
#include <stdexcept>

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "editor/model/tests/rig.hpp"
#include "editor/model/tests/sample_project.hpp"
#include "platform/storage/descriptor.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::editor::test {
namespace {

using testing::AnyOf;
using testing::Eq;

/// Counts the writes into a folder as they happen, whichever file they go to.
class FolderWrites {
public:
    explicit FolderWrites(const std::filesystem::path& folder) : watch_(::inotify_init1(IN_CLOEXEC)) {
        if (!watch_ || ::inotify_add_watch(watch_.get(), folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO) < 0) {
            throw std::runtime_error("Cannot watch " + folder.string());
        }
    }

    /// Waits until so many more writes have been seen.
    void await(int count) {
        std::array<char, 65536> events{};
        for (int seen = 0; seen < count;) {
            pollfd ready{.fd = watch_.get(), .events = POLLIN, .revents = 0};
            const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(vumo::test::patience);
            if (::poll(&ready, 1, static_cast<int>(patience.count())) != 1) {
                throw std::runtime_error("Nothing is written");
            }
            const auto length = ::read(watch_.get(), events.data(), events.size());
            for (auto at = 0L; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
                ++seen;
                at += static_cast<long>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    platform::Descriptor watch_;
};

TEST(KilledSave, LeavesTheEditorsProjectOldOrNewAndOpenable) {
    const vumo::test::TempFolder folder;
    const auto file = folder / "building.qxp";
    std::set<std::string> outcomes;
    // The kill follows a different number of writes into the folder each round, so that it falls at many moments
    // of a save: as it begins to write, half-way through, and as the file is replaced.
    for (int round = 0; round < 12; ++round) {
        vumo::test::ChildProcess editor(
            {.program = vumo::test::program_path("vumo-saving-editor"), .arguments = {file.string()}});
        ASSERT_EQ(editor.read_line(), "ready");
        FolderWrites writes(folder.path());
        writes.await(1 + round * round);
        editor.kill();

        const auto old_version = vumo::test::contents_of(folder / "building.qxp.old");
        const auto new_version = vumo::test::contents_of(folder / "building.qxp.new");
        ASSERT_NE(old_version, new_version);
        const auto saved = vumo::test::contents_of(file);
        ASSERT_THAT(saved, AnyOf(Eq(old_version), Eq(new_version))) << "after round " << round;
        outcomes.insert(saved == old_version ? "old" : "new");
    }
    EXPECT_THAT(outcomes, testing::UnorderedElementsAre("old", "new"));

    const TRecordingHost host;
    TSampleProject reopened;
    EXPECT_TRUE(reopened.Open(QByteArray::fromStdString(vumo::test::contents_of(file))));
    EXPECT_THAT(host.Boxes, testing::IsEmpty());
}

} // namespace
} // namespace vumo::editor::test
