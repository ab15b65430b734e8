#include "fieldapp/app/controls/window/window_model.hpp"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>

#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/window/main_window.hpp"
#include "fieldapp/app/window/version.hpp"

namespace vumo::field {
namespace {

/// The window manager has taken the pointer over and keeps its release to itself. Without one, the view that was
/// pressed would take the next press too, wherever that falls.
void endPress(QWindow& window) {
    const QPoint pointer = QCursor::pos();
    QCoreApplication::postEvent(&window, new QMouseEvent(QEvent::MouseButtonRelease, window.mapFromGlobal(pointer),
                                                         pointer, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

void WindowModel::start() {
    window_ = &MainWindow::of(*this);
    connect(window_, &QWindow::windowStateChanged, this, &ViewModel::changed);
    follow(app().beta);
}

QString WindowModel::titleFor(const QString& version) {
    return version.contains('-') ? version : QString();
}

QString WindowModel::title() {
    return titleFor(applicationVersion());
}

bool WindowModel::isMaximized() const {
    return window_->windowStates().testFlag(Qt::WindowMaximized);
}

QString WindowModel::notice() const {
    return app().beta.isUpdateWaiting() ? "An update will follow once the running command has ended" : QString();
}

void WindowModel::startMove() {
    window_->startSystemMove();
    endPress(*window_);
}

void WindowModel::startResize(int edges) {
    window_->startSystemResize(Qt::Edges::fromInt(edges));
    endPress(*window_);
}

void WindowModel::minimize() {
    window_->setWindowStates(window_->windowStates() | Qt::WindowMinimized);
}

void WindowModel::toggleMaximized() {
    isMaximized() ? window_->showNormal() : window_->showMaximized();
}

void WindowModel::close() {
    // Closing destroys the views, and one of them is calling.
    QMetaObject::invokeMethod(window_, &QWindow::close, Qt::QueuedConnection);
}

} // namespace vumo::field
