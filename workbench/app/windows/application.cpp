#include "workbench/app/windows/application.hpp"

#include <QApplication>
#include <QIcon>
#include <QResource>
#include <array>
#include <cstdio>

#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/log.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/windows/embedded_files.hpp"
#include "workbench/app/windows/qt_text.hpp"
#include "workbench/app/windows/web_profile.hpp"

namespace vumo::studio {
namespace {

void log_qt_message(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    using platform::LogLevel;
    const bool is_error = type == QtCriticalMsg || type == QtFatalMsg;
    const auto level = is_error ? LogLevel::Error : type == QtWarningMsg ? LogLevel::Warn : LogLevel::Debug;
    platform::Logger("qt").write(level, message.toStdString());
    if (type == QtFatalMsg) {
        fmt::print(stderr, "{}\n", message.toStdString());
    }
}

bool reaches_x_server() {
    auto* const connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

} // namespace

void prepare_environment() {
    // The web engine refuses to start its sandbox for the superuser. Everyone else keeps it.
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

bool has_display() {
    const auto chosen = qgetenv("QT_QPA_PLATFORM");
    const bool without_x = chosen.isEmpty() ? qEnvironmentVariableIsSet("WAYLAND_DISPLAY") : chosen != "xcb";
    return without_x || reaches_x_server();
}

std::unique_ptr<QApplication> create_application() {
    // Qt keeps referring to these.
    static std::string program = "vumo-studio";
    static std::array<char*, 2> arguments{program.data(), nullptr};
    static int argument_count = 1;

    qInstallMessageHandler(log_qt_message);
    QResource::registerResource(vumo_embedded_files);
    WebProfile::register_scheme();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication::setOrganizationName("vumo");
    QApplication::setApplicationName(to_qt(program));
    QApplication::setApplicationVersion(to_qt(studio_version));
    QApplication::setDesktopFileName(to_qt(application_id));

    auto application = std::make_unique<QApplication>(argument_count, arguments.data());
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(":/shell/default_icon.png"));
    return application;
}

} // namespace vumo::studio
