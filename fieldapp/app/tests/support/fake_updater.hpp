#pragma once

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.hpp"

namespace vumo::field {

/// Stands in for the updater, in a folder of its own. Its check waits until it has been given its answer, for as long
/// as a test's patience lasts, so that a test may look at what goes on meanwhile.
class FakeUpdater {
public:
    std::filesystem::path program() const { return folder_ / "au_vumo"; }

    /// Puts the program in place if need be, and lets every check from now on wait for the next `answer`.
    void hold() const;
    /// Installs the program if need be, and lets every check, those that wait among them, print this.
    void answer(const std::string& output) const;

    /// The copy that was told to update, once one was; empty until then.
    std::filesystem::path updatedCopy() const;

private:
    test::TempFolder folder_;
};

} // namespace vumo::field
