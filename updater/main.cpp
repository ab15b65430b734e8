#include <cstdio>
#include <cstdlib>
#include <exception>

#include "updater/command_line.hpp"
#include "updater/logging.hpp"
#include "updater/runs.hpp"
#include "updater/window/progress_window.hpp"

namespace vumo::updater {
namespace {

int run_updater(int argc, char** argv) {
    start_logging();
    logger.info("app_renewer started");
    const auto args = parse_cli_args(argc, argv);
    if (!args) {
        return args.error();
    }
    logger.info("Got args: {}", to_debug_string(*args));

    if (args->mode == Mode::Update) {
        run_update(run_updater_window);
    } else if (check_for_update()) {
        // Field Manager compares the whole output, so there must be no line end.
        fmt::print("Update available");
    }
    return EXIT_SUCCESS;
}

} // namespace
} // namespace vumo::updater

int main(int argc, char** argv) {
    try {
        return vumo::updater::run_updater(argc, argv);
    } catch (const std::exception& fault) {
        fmt::print(stderr, "{}\n", fault.what());
        return EXIT_FAILURE;
    }
}
