#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QStringList>
#include <functional>

#include "fieldapp/app/window/main_window.hpp"

namespace vumo::field {

/// Creates the application object that a window needs. Declare it before a `ScriptedApp` or a `FieldRig`.
struct WithDisplay {
    WithDisplay();
};

/// Opens the real window on some states and works it as a user does, with mouse and keys. Any warning of the QML
/// engine fails the test.
///
/// A label names a visible item by its `objectName` or by the text that it shows. Of several, an enabled one and then
/// the last in the tree is meant, so an overlay wins over the screen that it covers. The steps wait for their item
/// and for the layout to come to rest, and throw when that never happens.
class WindowDriver {
public:
    enum class Changelog { dismissed, shown };

    explicit WindowDriver(GlobalStateProvider& app, Changelog changelog = Changelog::dismissed);

    /// As things are now; null for none.
    QQuickItem* find(const QString& label, QQuickItem* within = nullptr) const;
    QQuickItem& item(const QString& label);
    /// All visible texts, in the order of the tree.
    QStringList texts(QQuickItem* within = nullptr) const;

    /// These wait for the condition, and give false when it never holds.
    [[nodiscard]] bool shows(const QString& label);
    [[nodiscard]] bool lacks(const QString& label);
    [[nodiscard]] static bool eventually(const std::function<bool()>& condition);

    void hover(const QString& label) { hover(restingCenterOf(label)); }
    void hover(QPoint point);
    void click(const QString& label, Qt::MouseButton button = Qt::LeftButton) { click(restingCenterOf(label), button); }
    void click(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(const QString& label);
    /// Puts the left button down on the labelled item and holds it there, until `release`. Gives where.
    QPoint pressOn(const QString& label);
    void release(QPoint point);
    void drag(QPoint from, QPoint to);
    /// Positive notches scroll down.
    void wheel(QPoint point, int notches);
    void type(const QString& text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    /// The text of the tooltip that is up; empty for none. It comes up when the states' clock has advanced.
    QString tooltip() const;

    /// Shows only that QML in place of the layout, for the test of a control. It gets the imports, and the whole
    /// window.
    QQuickItem& showOnly(const QString& qml);
    void resize(QSize size);
    /// Waits until all that has changed is laid out and drawn.
    void settle();
    /// Saves "<name>.png" in the folder that VUMO_SCREENSHOTS names, if any, once short animations have ended.
    void screenshot(const QString& name);

    /// The centre of the labelled item once a further frame has left it there: a change of the layout above it may
    /// move it only when that frame is polished.
    QPoint restingCenterOf(const QString& label);

    static QRectF boundsOf(const QQuickItem& item);
    static QPoint centerOf(const QQuickItem& item) { return boundsOf(item).center().toPoint(); }

    MainWindow window;
};

} // namespace vumo::field
