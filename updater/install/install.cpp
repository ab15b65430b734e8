#include "updater/install/install.hpp"

#include <stdexcept>

#include "bus/codec/cp1252.hpp"
#include "platform/processes/process.hpp"
#include "platform/storage/files.hpp"
#include "platform/text.hpp"
#include "updater/download/signature.hpp"
#include "updater/install/installation.hpp"
#include "updater/logging.hpp"

namespace fs = std::filesystem;

namespace vumo::updater {
namespace {

using enum WindowMessage::Kind;

/// The error is the whole text for the window.
template <class T = void>
using Step = std::expected<T, std::string>;

constexpr std::string_view no_temp_folder = "Unable to create temp dir.";
constexpr std::string_view setup_not_run = "Failed to run VUMO Field Manager setup.";
/// What of a setup's error line fits the window's width, in columns of a Latin letter: a character of East Asian
/// width, or an emoji, is drawn about twice as wide.
constexpr std::size_t max_shown_setup_error = 45;

std::unexpected<std::string> failed(std::string_view what, std::string_view reason) {
    return std::unexpected(fmt::format("{}\nError: {}", what, reason));
}

Step<std::string> download(UpdateChannel channel) {
    auto answer = fetch_setup(channel);
    if (answer) {
        return std::move(answer->body);
    }
    const auto& [step, reason] = answer.error();
    if (step == HttpsFailure::Step::CreatingClient) {
        throw std::runtime_error("Timeout should be valid: " + reason);
    }
    return failed(step == HttpsFailure::Step::ReadingBody ? "Unable extract data from server response."
                                                          : "Unable to download VUMO Field Manager setup.",
                  reason);
}

Step<> store(const fs::path& setup, std::string_view bytes) {
    if (const auto created = platform::save_file(setup, {}, platform::Access::OwnerOnly); !created) {
        return failed(no_temp_folder, created.error().message);
    }
    if (const auto written = platform::save_file(setup, bytes); !written) {
        return failed("Unable write VUMO Field Manager setup to file.", written.error().message);
    }
    return {};
}

Step<std::string> read_install_folder() {
    const auto key = open_app_registry_key(platform::RegistryRoot::Machine);
    if (!key) {
        return std::unexpected("Failed to read app registry");
    }
    auto folder = read_registry_string(*key, "InstallDir");
    if (!folder) {
        return std::unexpected(unreadable_value_text("InstallDir", folder.error()));
    }
    return folder;
}

/// What is checked is the very file that is run, and it becomes a program only once it has passed.
Step<platform::CapturedRun> verify_and_run(const fs::path& setup, const std::string& install_folder) {
    const auto bytes = platform::read_file(setup);
    if (!bytes) {
        return failed(setup_not_run, bytes.error().message);
    }
    if (const auto verdict = verify_signature(*bytes, configured_trust()); !verdict) {
        return failed(setup_not_run, verdict.error());
    }
    std::error_code shows_at_the_start;
    fs::permissions(setup, fs::perms::owner_read | fs::perms::owner_exec, shows_at_the_start);
    auto run = platform::run_captured({.program = setup, .arguments = {"/VERYSILENT", "/DIR=" + install_folder}});
    if (!run) {
        return failed(setup_not_run, run.error().message);
    }
    return *std::move(run);
}

Step<platform::CapturedRun> download_and_run(UpdateChannel channel, WindowMessages& window) {
    window.send_window_message({Downloading});
    const auto folder = platform::create_temp_folder(".tmp");
    if (!folder) {
        return failed(no_temp_folder, folder.error().message);
    }
    const platform::RemovedAtExit clean_up(*folder);
    const auto bytes = download(channel);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    const auto setup = *folder / "VUMO Field Manager Setup.exe";
    if (const auto stored = store(setup, *bytes); !stored) {
        return std::unexpected(stored.error());
    }

    window.send_window_message({Installing});
    const auto install_folder = read_install_folder();
    if (!install_folder) {
        return std::unexpected(install_folder.error());
    }
    logger.info("Attempting run VUMO Field Manager setup");
    return verify_and_run(setup, *install_folder);
}

/// The setup's own first line of errors, where it gave one; the whole of them goes to the log.
std::string failure_of_setup(int exit_code, std::string_view errors) {
    const std::string_view trimmed = platform::trim(errors);
    const std::string_view first_line =
        platform::leading_columns(platform::trim(trimmed.substr(0, trimmed.find('\n'))), max_shown_setup_error);
    std::string text = fmt::format("The setup failed with exit code {}", exit_code);
    if (!first_line.empty()) {
        text += fmt::format(":\n{}", first_line);
    }
    return text;
}

void report_error(WindowMessages& window, const std::string& text) {
    window.send_window_message({Error, text});
    logger.error("Installation error: {}", text);
}

} // namespace

bool download_and_install(UpdateChannel channel, WindowMessages& window) {
    const auto run = download_and_run(channel, window);
    if (!run) {
        report_error(window, run.error());
        return false;
    }
    if (run->exit_code == 0) {
        window.send_window_message({Close});
        return true;
    }
    // A setup that writes no UTF-8 writes in the system's code page, as programs of Windows do.
    const std::string errors =
        platform::is_utf8(run->errors) ? run->errors : bus::decode_cp1252(bus::as_bytes(run->errors));
    // A window that closed as after an installation would let the user take the old version for the new one.
    window.send_window_message({Error, failure_of_setup(run->exit_code, errors)});
    logger.error("VUMO Field Manager setup exited with error code: {}\n"
                 " VUMO Field Manager setup displayed following error(s):\n{}",
                 run->exit_code, errors);
    return false;
}

} // namespace vumo::updater
