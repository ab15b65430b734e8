#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>

#include <fmt/core.h>

#include "platform/processes/instance_lock.hpp"
#include "platform/processes/stop_signals.hpp"
#include "platform/storage/folders.hpp"
#include "platform/text.hpp"
#include "tray/model/title.hpp"
#include "tray/ui/main_form.hpp"

int main(int argc, char** argv) {
    using namespace vumo;

    const auto lock =
        platform::InstanceLock::try_acquire(platform::to_upper(platform::program_file().filename().native()));
    if (!lock || !*lock) {
        return 0;
    }

    // From here on, the signals with which a session ends reach the window's end, which saves the setup.
    const auto stopSignals = platform::StopSignals::catch_signals();
    if (!stopSignals) {
        fmt::print(stderr, "{}\n", stopSignals.error().message);
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(tray::ApplicationTitle));
    QApplication::setApplicationVersion(VUMO_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);

    // Not `quit`, which would first ask the window to close.
    tray::TMainForm form(QSystemTrayIcon::isSystemTrayAvailable(), [] { QApplication::exit(); });
    // Ends as "E&xit" does, without a question: the desktop asks none while it ends the session.
    QSocketNotifier stopped(stopSignals->descriptor(), QSocketNotifier::Read);
    QObject::connect(&stopped, &QSocketNotifier::activated, [&] {
        stopSignals->clear();
        QApplication::exit();
    });
    return QApplication::exec();
}
