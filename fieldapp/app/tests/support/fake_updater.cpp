#include "fieldapp/app/tests/support/fake_updater.hpp"

#include <fmt/format.h>

#include "tests/support/eventually.hpp"

namespace fs = std::filesystem;

namespace vumo::field {

void FakeUpdater::hold() const {
    const auto answer = folder_ / "answer";
    remove(answer);
    if (exists(program())) {
        return;
    }
    const auto turns = std::chrono::duration_cast<std::chrono::milliseconds>(test::patience).count() / 10;
    const auto script = fmt::format(R"(#!/bin/sh
case "$*" in
'zrt check')
    turn=0
    while [ ! -e '{0}' ] && [ $turn -lt {1} ]; do sleep 0.01; turn=$((turn + 1)); done
    cat '{0}' 2>/dev/null;;
'zrt update') ln -s "$0" '{2}';;
esac
)",
                                    answer.string(), turns, (folder_ / "updated").string());
    permissions(folder_.write("au_vumo", script), fs::perms::owner_all);
}

void FakeUpdater::answer(const std::string& output) const {
    hold();
    // Whole, or not at all, for a check that looks at it meanwhile.
    rename(folder_.write("answer.new", output), folder_ / "answer");
}

fs::path FakeUpdater::updatedCopy() const {
    std::error_code absent;
    return read_symlink(folder_ / "updated", absent);
}

} // namespace vumo::field
