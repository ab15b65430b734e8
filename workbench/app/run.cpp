#include "workbench/app/run.hpp"

#include <cstdio>
#include <stdexcept>

#include "server/server.hpp"
#include "workbench/app/cli/resolve.hpp"
#include "workbench/app/doors/single_instance.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/logs.hpp"
#include "workbench/app/windows/main_thread_desktop.hpp"
#include "workbench/app/workbench.hpp"

namespace vumo::studio {
namespace {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

/// Flushed, since whoever started us waits for the line while we run on.
void print_line(std::FILE* stream, std::string text) {
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

void report(const CommandResult& result) {
    if (!result) {
        print_line(stderr, result.error());
    } else if (*result) {
        print_line(stdout, **result);
    }
}

std::filesystem::path working_directory() {
    std::error_code error;
    auto directory = std::filesystem::current_path(error);
    if (error) {
        throw std::runtime_error("Could not get working directory");
    }
    return directory;
}

int run_instance(const RunningInstance& instance, const Request& own, const std::string& pages_url) {
    if (const auto logging = start_logging(log_folder()); !logging) {
        throw std::runtime_error(logging.error().message);
    }
    const auto command = read_command(own.args, own.cwd);
    if (!command) {
        const auto& [text, was_requested] = command.error();
        print_line(was_requested ? stdout : stderr, text);
        return was_requested ? exit_success : exit_usage;
    }

    MainThreadDesktop desktop(pages_url);
    const auto token = server::AuthToken::random();
    const auto bus_server = server::start_vumo_server("127.0.0.1", 0, token);
    if (!bus_server) {
        throw std::runtime_error("Could not start the bus server: " + bus_server.error().message());
    }
    const Workbench workbench(desktop, {.server = {(*bus_server)->address(), token.text()},
                                        .pipe = instance.pipe,
                                        .startup_command = *command,
                                        .report = report});
    return desktop.run();
}

} // namespace

int run(const std::vector<std::string>& args, const std::string& pages_url) {
    log_panics();
    try {
        const Request own{args, working_directory()};
        const auto role = claim_or_forward(own);
        if (const auto* instance = std::get_if<RunningInstance>(&role)) {
            return run_instance(*instance, own, pages_url);
        }
        const auto& response = std::get<Response>(role);
        report(response);
        return response ? exit_success : exit_failure;
    } catch (const std::exception& error) {
        print_line(stderr, error.what());
        return exit_failure;
    }
}

} // namespace vumo::studio
