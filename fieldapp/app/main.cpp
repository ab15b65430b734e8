#include <QCoreApplication>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "fieldapp/app/os/log.hpp"
#include "fieldapp/app/os/preferences.hpp"
#include "fieldapp/app/os/update.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/vumo/threaded_workers.hpp"
#include "fieldapp/app/window/command_line.hpp"
#include "fieldapp/app/window/guarded_application.hpp"
#include "fieldapp/app/window/main_window.hpp"
#include "fieldapp/app/window/startup.hpp"
#include "fieldapp/app/window/stop_signals.hpp"

namespace vumo::field {
namespace {

/// As the suite's other programs end on a command line that they do not take.
constexpr int misusedExitCode = 2;

int run(int argc, char** argv) {
    // Qt takes its own options out of the arguments here, so that what is left was meant for the program, which takes
    // none. Nothing is shown yet, and nothing has been checked or started.
    GuardedApplication application(argc, argv);
    if (const auto left = QCoreApplication::arguments(); left.size() > 1) {
        std::cerr << unexpectedArgumentText(left.at(1).toStdString());
        return misusedExitCode;
    }
    Preferences preferences;
    Updater updater(preferences);
    if (runStartupSteps(preferences, updater) == StartupOutcome::updateStarted) {
        return EXIT_SUCCESS;
    }

    // These end in the opposite order: the window is gone before the workers get their time to stop the workbench.
    SystemClock clock;
    ThreadedWorkers workers;
    GlobalStateProvider app(preferences, updater, clock, workers);
    MainWindow window(app);
    const StopSignals stopSignals([&window] { window.close(); });

    application.reportTo(app.errorDialogs);
    window.open();
    return GuardedApplication::exec();
}

} // namespace
} // namespace vumo::field

int main(int argc, char** argv) {
    if (vumo::field::asksForHelp({argv, static_cast<std::size_t>(argc)})) {
        std::cout << vumo::field::usage;
        return EXIT_SUCCESS;
    }
    std::signal(SIGPIPE, SIG_IGN);
    if (const auto logging = vumo::field::buildLogger(); !logging) {
        std::cerr << logging.error().message << '\n';
    }
    try {
        return vumo::field::run(argc, argv);
    } catch (const std::exception& error) {
        vumo::field::logMainThreadException(error.what());
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
