#include "platform/processes/process.hpp"

#include <algorithm>
#include <array>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/files.hpp"
#include "platform/text.hpp"

namespace vumo::platform {
namespace {

/// How the child is prepared between its creation and the start of its program.
class SpawnPlan {
public:
    explicit SpawnPlan(bool detached) {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

        // Signals that we block or ignore would otherwise stay so in the child.
        sigset_t signals;
        ::posix_spawnattr_init(&attributes_);
        ::sigemptyset(&signals);
        ::posix_spawnattr_setsigmask(&attributes_, &signals);
        ::sigfillset(&signals);
        ::posix_spawnattr_setsigdefault(&attributes_, &signals);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                     (detached ? POSIX_SPAWN_SETSID : 0));
    }

    SpawnPlan(const SpawnPlan&) = delete;
    SpawnPlan& operator=(const SpawnPlan&) = delete;

    ~SpawnPlan() {
        ::posix_spawnattr_destroy(&attributes_);
        ::posix_spawn_file_actions_destroy(&actions_);
    }

    /// Gives our end of the stream when it is piped.
    Result<Descriptor> connect(int stream_number, Stream stream) {
        if (stream == Stream::Discarded) {
            ::posix_spawn_file_actions_addopen(&actions_, stream_number, "/dev/null", O_WRONLY, 0);
        }
        if (stream != Stream::Piped) {
            return Descriptor();
        }
        std::array<int, 2> ends{};
        if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
            return failure("create", "a pipe");
        }
        childs_ends_.emplace_back(ends[1]);
        ::posix_spawn_file_actions_adddup2(&actions_, ends[1], stream_number);
        return Descriptor(ends[0]);
    }

    Result<int> spawn(const Command& command) {
        if (!command.working_folder.empty()) {
            ::posix_spawn_file_actions_addchdir_np(&actions_, command.working_folder.c_str());
        }
        // Not every library marks its sockets close-on-exec, and a child must not keep ours open.
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);

        auto arguments = command.arguments;
        arguments.insert(arguments.begin(), command.program.string());
        auto environment = environment_with(command.environment);
        pid_t id = 0;
        if (const int error = ::posix_spawnp(&id, command.program.c_str(), &actions_, &attributes_,
                                             pointers_to(arguments).data(), pointers_to(environment).data())) {
            return failure("start", command.program.native(), {error, std::generic_category()});
        }
        return id;
    }

private:
    static std::vector<std::string> environment_with(const std::map<std::string, std::string>& additions) {
        std::vector<std::string> entries;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (!additions.contains(std::string(split(*entry, '=').front()))) {
                entries.emplace_back(*entry);
            }
        }
        for (const auto& [name, value] : additions) {
            entries.push_back(name + '=' + value);
        }
        return entries;
    }

    static std::vector<char*> pointers_to(std::vector<std::string>& texts) {
        std::vector<char*> pointers(texts.size() + 1, nullptr);
        std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
        return pointers;
    }

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
    std::vector<Descriptor> childs_ends_;
};

/// Appends what the stream has ready, and stops watching it at its end.
void drain(pollfd& stream, std::string& text) {
    if (stream.revents == 0) {
        return;
    }
    std::array<char, 4096> buffer;
    const auto count = TEMP_FAILURE_RETRY(::read(stream.fd, buffer.data(), buffer.size()));
    if (count > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(count));
    } else {
        stream.fd = -1;
    }
}

Result<> open_on_desktop(std::string target) {
    return start_detached({.program = "xdg-open", .arguments = {std::move(target)}});
}

} // namespace

Result<Process> Process::start(const Command& command, StartOptions options) {
    SpawnPlan plan(options.detached);
    auto output = plan.connect(STDOUT_FILENO, options.output);
    auto errors = plan.connect(STDERR_FILENO, options.errors);
    if (!output || !errors) {
        return std::unexpected(output ? errors.error() : output.error());
    }
    const auto id = plan.spawn(command);
    if (!id) {
        return std::unexpected(id.error());
    }
    return Process(*id, *std::move(output), *std::move(errors));
}

Process::Process(int id, Descriptor output, Descriptor errors)
    : id_(id), output_(std::move(output)), errors_(std::move(errors)) {}

Process::Process(Process&& other) noexcept
    : id_(other.id_),
      output_(std::move(other.output_)),
      errors_(std::move(other.errors_)),
      exit_code_(std::exchange(other.exit_code_, 0)) {}

Process::~Process() {
    if (!exit_code()) {
        // Someone must collect the exit code, or the program stays in the process table for as long as we run.
        std::thread([id = id_] { TEMP_FAILURE_RETRY(::waitpid(id, nullptr, 0)); }).detach();
    }
}

std::optional<std::string> Process::read_line(std::chrono::milliseconds timeout) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + timeout;
    std::string line;
    // Byte by byte, so that what follows the line is still there for whoever takes over `output()`.
    for (char c = 0; c != '\n'; line += c) {
        const auto left = std::max(ceil<milliseconds>(deadline - steady_clock::now()), 0ms);
        pollfd stream{.fd = output_.get(), .events = POLLIN};
        if (TEMP_FAILURE_RETRY(::poll(&stream, 1, static_cast<int>(left.count()))) <= 0 ||
            TEMP_FAILURE_RETRY(::read(stream.fd, &c, 1)) <= 0) {
            return std::nullopt;
        }
    }
    line.pop_back();
    return line;
}

void Process::send_signal(int signal) const {
    if (!exit_code_) {
        ::kill(id_, signal);
    }
}

int Process::wait() {
    collect_exit_code(0);
    return *exit_code_;
}

std::optional<int> Process::exit_code() {
    collect_exit_code(WNOHANG);
    return exit_code_;
}

void Process::collect_exit_code(int wait_options) {
    if (exit_code_) {
        return;
    }
    int status = 0;
    const auto ended = TEMP_FAILURE_RETRY(::waitpid(id_, &status, wait_options));
    if (ended < 0) {
        exit_code_ = EXIT_FAILURE; // The code is lost, which must not pass for success.
    } else if (ended > 0) {
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

Result<CapturedRun> run_captured(const Command& command, std::stop_token stop) {
    auto process = Process::start(command, {.output = Stream::Piped, .errors = Stream::Piped});
    if (!process) {
        return std::unexpected(process.error());
    }
    CapturedRun run;
    {
        // Gone before the exit code is collected, so that the signal can never reach a process that took the id.
        const std::stop_callback kill(stop, [&process] { process->send_signal(SIGKILL); });
        std::array streams{pollfd{.fd = process->output().get(), .events = POLLIN},
                           pollfd{.fd = process->errors().get(), .events = POLLIN}};
        auto& [output, errors] = streams;
        while (output.fd >= 0 || errors.fd >= 0) {
            if (TEMP_FAILURE_RETRY(::poll(streams.data(), streams.size(), -1)) < 0) {
                return failure("read the output of", command.program.native());
            }
            drain(output, run.output);
            drain(errors, run.errors);
        }
    }
    run.exit_code = process->wait();
    if (stop.stop_requested()) {
        return failure("run", command.program.native(), make_error_code(std::errc::operation_canceled));
    }
    return run;
}

Result<> start_detached(const Command& command) {
    const auto process =
        Process::start(command, {.output = Stream::Discarded, .errors = Stream::Discarded, .detached = true});
    if (!process) {
        return std::unexpected(process.error());
    }
    return {};
}

Result<> open_file(const std::filesystem::path& file) {
    std::error_code error;
    const auto existing = std::filesystem::canonical(file, error);
    if (error) {
        return failure("open", file.native(), error);
    }
    return open_on_desktop(existing);
}

Result<> open_url(std::string_view url) {
    constexpr std::array schemes{"https://", "http://", "mailto:", "tel:"};
    const auto lowered = to_lower(url);
    if (std::ranges::none_of(schemes, [&](const char* scheme) { return lowered.starts_with(scheme); })) {
        return failure("open", url, make_error_code(std::errc::protocol_not_supported));
    }
    return open_on_desktop(std::string(url));
}

int own_process_id() {
    return ::getpid();
}

bool is_process_running(int id) {
    // "id (name) state ...", where the name may itself hold brackets.
    const auto status = read_file("/proc/" + std::to_string(id) + "/stat").value_or("");
    const auto name_end = status.rfind(") ");
    return name_end != std::string::npos && status[name_end + 2] != 'Z' && status[name_end + 2] != 'X';
}

} // namespace vumo::platform
