#include "fieldapp/app/window/guarded_application.hpp"

#include <QThread>
#include <exception>

#include "fieldapp/app/os/log.hpp"

namespace vumo::field {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {
    setOrganizationName("VUMO");
    setApplicationName("vumo-field-manager");
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (QThread::currentThread() == thread() && dialogs_) {
            dialogs_->reportUnhandled(error.what());
        } else {
            logMainThreadException(error.what());
        }
        return true;
    }
}

} // namespace vumo::field
