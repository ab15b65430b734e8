#include "fieldapp/app/tests/support/window_driver.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "tests/support/widgets.hpp"

namespace vumo::field {
namespace {

constexpr int notchAngle = 120;
constexpr int longestTransitionMilliseconds = 500;

void require(const std::function<bool()>& condition, const QString& what) {
    if (!WindowDriver::eventually(condition)) {
        throw std::runtime_error("Waited in vain for " + what.toStdString());
    }
}

void collectVisible(QQuickItem& item, std::vector<QQuickItem*>& items) {
    if (item.isVisible()) {
        items.push_back(&item);
        for (QQuickItem* child : item.childItems()) {
            collectVisible(*child, items);
        }
    }
}

std::vector<QQuickItem*> visibleItems(QQuickItem& root) {
    std::vector<QQuickItem*> items;
    collectVisible(root, items);
    return items;
}

QString shownText(const QQuickItem& item) {
    const bool isText =
        item.inherits("QQuickText") || item.inherits("QQuickTextEdit") || item.inherits("QQuickTextInput");
    return isText ? item.property("text").toString() : QString();
}

/// Whether a property of the item, or of one in it, is still gliding to its new value. That takes real time.
bool isInTransition(const QQuickItem& item) {
    const auto isGliding = [](const QObject* child) {
        const auto* animation =
            child->inherits("QQuickBehavior") ? child->property("animation").value<QObject*>() : nullptr;
        return animation != nullptr && animation->property("running").toBool();
    };
    return std::ranges::any_of(item.children(), isGliding) ||
           std::ranges::any_of(item.childItems(), [](const QQuickItem* child) { return isInTransition(*child); });
}

} // namespace

WithDisplay::WithDisplay() {
    // Each test has a home of its own, and the graphics driver would go on writing to the first one.
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    test::start_qt();
}

WindowDriver::WindowDriver(GlobalStateProvider& app, Changelog changelog) : window(app) {
    if (changelog == Changelog::dismissed) {
        app.changelogPopup.close();
    }
    QObject::connect(window.engine(), &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings) {
            ADD_FAILURE() << warning.toString().toStdString();
        }
    });
    // The display's own pointer would hover too.
    QCursor::setPos(0, 0);
    window.open();
    require([&] { return window.isExposed() && window.isActive(); }, "the window");
    settle();
}

QQuickItem* WindowDriver::find(const QString& label, QQuickItem* within) const {
    QQuickItem* found = nullptr;
    for (QQuickItem* each : visibleItems(within != nullptr ? *within : *window.contentItem())) {
        const bool matches = each->objectName() == label || shownText(*each) == label;
        if (matches && (found == nullptr || each->isEnabled() || !found->isEnabled())) {
            found = each;
        }
    }
    return found;
}

QQuickItem& WindowDriver::item(const QString& label) {
    QQuickItem* found = nullptr;
    require(
        [&] {
            const bool wasAtRest = !isInTransition(*window.contentItem());
            settle();
            found = find(label);
            return found != nullptr && wasAtRest && !isInTransition(*window.contentItem());
        },
        label);
    return *found;
}

QStringList WindowDriver::texts(QQuickItem* within) const {
    QStringList all;
    for (const QQuickItem* each : visibleItems(within != nullptr ? *within : *window.contentItem())) {
        all += shownText(*each);
    }
    all.removeAll(QString());
    return all;
}

bool WindowDriver::shows(const QString& label) {
    return eventually([&] { return find(label) != nullptr; });
}

bool WindowDriver::lacks(const QString& label) {
    return eventually([&] { return find(label) == nullptr; });
}

bool WindowDriver::eventually(const std::function<bool()>& condition) {
    return test::eventually_in_qt(condition);
}

void WindowDriver::hover(QPoint point) {
    QTest::mouseMove(&window, point);
    settle();
}

QPoint WindowDriver::restingCenterOf(const QString& label) {
    QPoint center;
    require(
        [&] {
            const QPoint before = centerOf(item(label));
            settle();
            center = centerOf(item(label));
            return center == before;
        },
        label + " at rest");
    return center;
}

void WindowDriver::click(QPoint point, Qt::MouseButton button) {
    QTest::mouseMove(&window, point);
    QTest::mouseClick(&window, button, {}, point);
    settle();
}

void WindowDriver::doubleClick(const QString& label) {
    const QPoint point = restingCenterOf(label);
    QTest::mouseMove(&window, point);
    QTest::mouseDClick(&window, Qt::LeftButton, {}, point);
    settle();
}

QPoint WindowDriver::pressOn(const QString& label) {
    const QPoint point = restingCenterOf(label);
    QTest::mouseMove(&window, point);
    QTest::mousePress(&window, Qt::LeftButton, {}, point);
    settle();
    return point;
}

void WindowDriver::release(QPoint point) {
    QTest::mouseRelease(&window, Qt::LeftButton, {}, point);
    settle();
}

void WindowDriver::drag(QPoint from, QPoint to) {
    QTest::mouseMove(&window, from);
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    hover((from + to) / 2);
    hover(to);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, to);
    settle();
}

void WindowDriver::wheel(QPoint point, int notches) {
    QTest::mouseMove(&window, point);
    QWheelEvent turn(point, window.mapToGlobal(point), {}, {0, -notches * notchAngle}, {}, {}, Qt::NoScrollPhase,
                     false);
    QGuiApplication::sendEvent(&window, &turn);
    settle();
}

void WindowDriver::type(const QString& text) {
    for (const QChar character : text) {
        QTest::keyClick(&window, character.toLatin1());
    }
    settle();
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&window, key, modifiers);
    settle();
}

QString WindowDriver::tooltip() const {
    QQuickItem* box = find("tooltip");
    return box != nullptr ? texts(box).join('\n') : QString();
}

QQuickItem& WindowDriver::showOnly(const QString& qml) {
    QQmlComponent component(window.engine());
    component.setData("import QtQuick; import Vumo.Field; " + qml.toUtf8(), QUrl("qrc:/under_test.qml"));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (root == nullptr) {
        throw std::runtime_error(component.errorString().toStdString());
    }
    window.rootObject()->setVisible(false);
    root->setParent(window.rootObject());
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    settle();
    return *root;
}

void WindowDriver::resize(QSize size) {
    window.resize(size);
    require([&] { return window.rootObject()->size() == size; }, "the new size");
    settle();
}

void WindowDriver::settle() {
    QCoreApplication::processEvents();
    // A frame that was synchronised before this call may still be on its way to the screen, and its swap would say
    // nothing of what has changed since. So only a frame that is laid out from now on counts: the items are polished
    // on this thread just before `afterAnimating`, and the render thread synchronises and swaps that frame in turn.
    struct Progress {
        std::atomic<bool> isPolished = false;
        std::atomic<bool> isSynchronised = false;
        std::atomic<bool> isDrawn = false;
    };
    const auto progress = std::make_shared<Progress>();
    const QObject listener;
    QObject::connect(&window, &QQuickWindow::afterAnimating, &listener, [progress] { progress->isPolished = true; });
    QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, &listener,
        [progress] { progress->isSynchronised = progress->isSynchronised || progress->isPolished; },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &listener,
        [progress] { progress->isDrawn = progress->isDrawn || progress->isSynchronised; }, Qt::DirectConnection);
    window.update();
    require([&] { return progress->isDrawn || !window.isExposed(); }, "a frame");
}

void WindowDriver::screenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("VUMO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QTest::qWait(longestTransitionMilliseconds);
        EXPECT_TRUE(window.grabWindow().save(folder + '/' + name + ".png"));
    }
}

QRectF WindowDriver::boundsOf(const QQuickItem& item) {
    return item.mapRectToScene(item.boundingRect());
}

} // namespace vumo::field
