#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.hpp"
#include "platform/storage/descriptor.hpp"

namespace vumo::platform {

/// A program to start. No shell is involved, so arguments arrive exactly as given.
struct Command {
    /// A bare name is looked up in PATH.
    std::filesystem::path program;
    std::vector<std::string> arguments;
    /// Empty for our own working folder.
    std::filesystem::path working_folder;
    /// Set on top of our own environment.
    std::map<std::string, std::string> environment;
};

enum class Stream { Inherited, Piped, Discarded };

struct StartOptions {
    Stream output = Stream::Inherited;
    Stream errors = Stream::Inherited;
    /// In a session of its own, out of reach of the signals that our terminal sends.
    bool detached = false;
};

/// A started program. Its standard input is empty. Destroying this object leaves the program running.
class Process {
public:
    [[nodiscard]] static Result<Process> start(const Command& command, StartOptions options = {});

    Process(Process&& other) noexcept;
    Process& operator=(Process&&) = delete;
    ~Process();

    [[nodiscard]] int id() const { return id_; }

    /// Our ends of the piped streams.
    [[nodiscard]] Descriptor& output() { return output_; }
    [[nodiscard]] Descriptor& errors() { return errors_; }

    /// The next line of the piped output without its line feed; nothing at the output's end or after the time-out.
    [[nodiscard]] std::optional<std::string> read_line(std::chrono::milliseconds timeout);

    /// Does nothing once the program is known to have ended.
    void send_signal(int signal) const;

    /// The exit code, or 128 plus the number of the signal that ended the program.
    int wait();

    /// As `wait`, but nothing while the program runs.
    [[nodiscard]] std::optional<int> exit_code();

private:
    Process(int id, Descriptor output, Descriptor errors);
    void collect_exit_code(int wait_options);

    int id_;
    Descriptor output_;
    Descriptor errors_;
    std::optional<int> exit_code_;
};

struct CapturedRun {
    int exit_code = 0;
    std::string output;
    std::string errors;
};

/// Runs the program to its end, draining both of its streams meanwhile. A stop request kills it, and the run fails as
/// cancelled once its streams have closed.
[[nodiscard]] Result<CapturedRun> run_captured(const Command& command, std::stop_token stop = {});

/// Starts a program that shares no stream with us and may outlive us.
[[nodiscard]] Result<> start_detached(const Command& command);

/// Shows a file or folder in the program that the user's desktop has for it.
[[nodiscard]] Result<> open_file(const std::filesystem::path& file);

/// Hands a web, mail or telephone address to the user's desktop. Addresses of other kinds are refused.
[[nodiscard]] Result<> open_url(std::string_view url);

[[nodiscard]] int own_process_id();

/// A process that has ended counts as ended even before its parent has noticed.
[[nodiscard]] bool is_process_running(int id);

} // namespace vumo::platform
