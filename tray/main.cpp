#include <QApplication>

#include "platform/processes/instance_lock.hpp"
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

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(tray::ApplicationTitle));
    QApplication::setApplicationVersion(VUMO_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);

    // Not `quit`, which would first ask the window to close.
    tray::TMainForm form(QSystemTrayIcon::isSystemTrayAvailable(), [] { QApplication::exit(); });
    return QApplication::exec();
}
