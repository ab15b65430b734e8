#include "editor/ui/app/instance_control.hpp"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include "editor/model/support/errors.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::editor {
namespace {

template <class T>
T Require(platform::Result<T> result) {
    if (!result) {
        throw EModelError(QString::fromStdString(result.error().message));
    }
    return *std::move(result);
}

/// A digest, because a socket's path has room for about a hundred characters.
std::string InstanceName(const QString& programFile) {
    const QByteArray digest = QCryptographicHash::hash(programFile.toUtf8(), QCryptographicHash::Sha256);
    return "QX-" + digest.toHex().first(16).toStdString();
}

} // namespace

TInstanceControl::TInstanceControl(const QString& programFile)
    : FSocketName(
          QString::fromStdString(Require(platform::runtime_folder()) / (InstanceName(programFile) + ".socket"))),
      FLock(Require(platform::InstanceLock::try_acquire(InstanceName(programFile)))) {}

TInstanceControl::~TInstanceControl() = default;

void TInstanceControl::ActivateOnRequest(QWidget& window) {
    FServer = std::make_unique<QLocalServer>();
    QObject::connect(FServer.get(), &QLocalServer::newConnection, &window, [this, &window] {
        delete FServer->nextPendingConnection();
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    });
    // We hold the lock, so a socket that is there was left by a crash.
    QLocalServer::removeServer(FSocketName);
    FServer->listen(FSocketName);
}

void TInstanceControl::ActivateRunningInstance() const {
    QLocalSocket socket;
    socket.connectToServer(FSocketName);
    socket.waitForConnected();
}

} // namespace vumo::editor
