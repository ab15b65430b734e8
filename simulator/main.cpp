#include <csignal>
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "simulator/control/client.hpp"
#include "simulator/control/commands.hpp"
#include "simulator/simulator.hpp"

namespace {

using namespace vumo;

template <class Value>
Value or_throw(platform::Result<Value> result) {
    if (!result) {
        throw std::runtime_error{result.error().message};
    }
    if constexpr (!std::is_void_v<Value>) {
        return *std::move(result);
    }
}

/// Holds the control address of the user's newest simulator, so that `ctl` need not be told it.
std::filesystem::path control_address_file() {
    return or_throw(platform::runtime_folder()) / "simulator-control";
}

void serve(const std::string& scenario, const sim::Options& options) {
    // Blocked before the simulator's thread starts, so that they come to `sigwait` alone.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stop_signals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    const sim::Simulator building{sim::load_scenario(scenario), options};
    const auto address_file = control_address_file();
    or_throw(platform::save_file(address_file, building.control_address()));
    fmt::print(R"({{"serial":"{}","link":"{}","net":"{}","control":"{}"}})"
               "\n",
               building.serial_path(), building.serial_link(), building.net_address(), building.control_address());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stop_signals, &signal);
    if (platform::read_file(address_file).value_or("") == building.control_address()) {
        std::filesystem::remove(address_file);
    }
}

void control(std::string address, const std::vector<std::string>& words) {
    if (words.empty() || words.front() == "help") {
        fmt::print("{}", sim::command_help());
        return;
    }
    if (address.empty()) {
        address = platform::read_file(control_address_file()).value_or("");
    }
    if (address.empty()) {
        throw std::runtime_error{"no simulator is running; start one, or name it with --control"};
    }
    const auto output = sim::send_command(address, fmt::format("{}", fmt::join(words, " ")));
    if (!output) {
        throw std::runtime_error{output.error()};
    }
    fmt::print("{}", *output);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves a simulated VUMO bus on a pty and through a central unit on loopback TCP.", "vumo-sim"};
    std::string scenario = "demo";
    sim::Options options;
    app.add_option("SCENARIO", scenario, "demo (the default), factory-new, addressed, full-bus, or a JSON file");
    app.add_flag("--echo", options.echo, "Echo every telegram on the pty");
    app.add_flag("--paced", options.paced, "Let replies take their time at the baud rate");
    app.add_option("--port", options.net_port, "The central unit's TCP port (default: a free one)");
    app.add_option("--control-port", options.control_port, "The control channel's TCP port (default: a free one)");

    CLI::App& ctl = *app.add_subcommand("ctl", "Send a command to a running simulator");
    std::string address;
    std::vector<std::string> words;
    ctl.add_option("--control", address, "Its control address (default: that of the one started last)");
    ctl.add_option("COMMAND", words, "One of those below");
    ctl.footer(sim::command_help());
    CLI11_PARSE(app, argc, argv);

    try {
        if (ctl.parsed()) {
            control(address, words);
        } else {
            serve(scenario, options);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "vumo-sim: {}\n", error.what());
        return 1;
    }
    return 0;
}
