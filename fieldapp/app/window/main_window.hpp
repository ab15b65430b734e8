#pragma once

#include <QQuickView>

#include "fieldapp/app/window/idle_handler.hpp"

namespace vumo::field {

class GlobalStateProvider;

/// Where the window first appears.
struct WindowPlacement {
    QRect geometry;
    bool maximized = false;

    /// Centred on a display that has room for it; else small in the corner, and maximised unless even that is too big.
    static WindowPlacement on(const QRect& visibleArea);

    bool operator==(const WindowPlacement&) const = default;
};

/// The application's one window, without a frame. The states must outlive it.
class MainWindow final : public QQuickView {
public:
    static constexpr QSize preferredSize{1338, 743};
    static constexpr QSize smallestSize{663, 628};

    /// The window whose content the object belongs to.
    static MainWindow& of(const QObject& object);

    explicit MainWindow(GlobalStateProvider& app);
    ~MainWindow() override;

    GlobalStateProvider& app() const { return app_; }

    /// Builds the layout, and shows the window on the primary display.
    void open();

private:
    void closeEvent(QCloseEvent* event) override;

    GlobalStateProvider& app_;
    IdleHandler idleHandler_;
};

} // namespace vumo::field
