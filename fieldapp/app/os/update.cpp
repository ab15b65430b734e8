#include "fieldapp/app/os/update.hpp"

#include "fieldapp/app/os/preferences.hpp"
#include "platform/log.hpp"
#include "platform/processes/process.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "platform/text.hpp"

namespace fs = std::filesystem;

namespace vumo::field {
namespace {

constexpr platform::Logger logger{"field::update"};

constexpr std::string_view updatersPathKey = "updatersPath";
constexpr std::string_view folderPrefix = "vumo_field_manager_updater";

/// The preferences are a file that anything may have written, so what they name is not deleted on trust.
bool isUpdaterFolder(const fs::path& path) {
    std::error_code error;
    const auto temporary = fs::temp_directory_path(error);
    return !error && path.filename().string().starts_with(folderPrefix) && path == temporary / path.filename() &&
           fs::is_directory(fs::symlink_status(path, error));
}

} // namespace

fs::path Updater::installedProgram() {
    return platform::program_folder() / "au_vumo";
}

Updater::Updater(Preferences& preferences, fs::path program)
    : preferences_(preferences), program_(std::move(program)) {}

bool Updater::isUpdateAvailable(const fs::path& program, std::stop_token stop) {
    const auto run = platform::run_captured({.program = program, .arguments = {"zrt", "check"}}, stop);
    if (!run && !stop.stop_requested()) {
        logger.error("The update check failed: {}", run.error().message);
    }
    return run && platform::equals_ignoring_case(run->output, "update available");
}

platform::Result<> Updater::updateApp() {
    const auto folder = platform::create_temp_folder(folderPrefix);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    auto folders = preferences_.getTextList(updatersPathKey).value_or(Preferences::TextList{});
    folders.push_back(folder->string());
    preferences_.setTextList(updatersPathKey, folders);

    const auto copy = *folder / program_.filename();
    if (std::error_code error; !fs::copy_file(program_, copy, error)) {
        return platform::failure("copy", program_.string(), error);
    }
    return platform::start_detached({.program = copy, .arguments = {"zrt", "update"}});
}

platform::Result<> Updater::postUpdateCleanup() {
    const auto folders = preferences_.getTextList(updatersPathKey).value_or(Preferences::TextList{});
    if (folders.empty()) {
        return {};
    }
    for (const auto& folder : folders) {
        std::error_code error;
        if (isUpdaterFolder(folder)) {
            fs::remove_all(folder, error);
        }
        if (error) {
            return platform::failure("delete", folder, error);
        }
    }
    preferences_.setTextList(updatersPathKey, {});
    return {};
}

} // namespace vumo::field
