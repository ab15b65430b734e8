#pragma once

#include <QObject>

#include "workbench/app/bridge/file_scope.hpp"
#include "workbench/app/commands/window_config.hpp"

namespace vumo::studio {

class PageWindow;

/// The one object that a page can reach. Its other end is bridge.js, and the types of what crosses it are in
/// workbench/frontend/src/shell/. Arguments and results travel as JSON text.
class Bridge final : public QObject {
    Q_OBJECT

public:
    /// The bridge belongs to the window.
    static void attach(PageWindow& window, WindowConfig config);

    PageWindow& window() const { return window_; }
    const WindowConfig& config() const { return config_; }
    FileScope& file_scope() { return file_scope_; }

    /// A newly loaded page's first call.
    Q_INVOKABLE void greet();

    /// Leads to one `answered` or `refused` with the same id, at once or later.
    Q_INVOKABLE void invoke(const QString& id, const QString& procedure, const QString& arguments);

signals:
    void answered(const QString& id, const QString& result);
    void refused(const QString& id, const QString& reason);
    void happened(const QString& event);

private:
    Bridge(PageWindow& window, WindowConfig config);

    PageWindow& window_;
    WindowConfig config_;
    FileScope file_scope_;
};

} // namespace vumo::studio
