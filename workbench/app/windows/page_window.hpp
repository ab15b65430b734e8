#pragma once

#include <QWebEngineView>

#include "workbench/app/commands/window_size.hpp"

class QDialog;

namespace vumo::studio {

/// A frameless window that is all page. It stays hidden until the page has loaded, and deletes itself when closed.
class PageWindow final : public QWebEngineView {
    Q_OBJECT

public:
    PageWindow(QWebEngineProfile& profile, const WindowSize& size);

    /// The window will show nothing but pages from this address's origin.
    void show_pages(const QUrl& start_page);

    bool is_resizable() const { return resizable_; }

    void set_closable(bool closable) { closable_ = closable; }

    /// From now on the page decides: a request to close only gives `close_requested`.
    void guard_closing() { guarded_ = true; }

    /// For a page that is gone: what it asked for must not keep the window open.
    void forget_page();

    /// The page's own request, which the guard sees even while the window is not closable from outside.
    void request_close();

    void close_unasked();

signals:
    void close_requested();
    void resized();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place(const WindowSize& size);
    QDialog* open_dialog() const;

    bool resizable_;
    bool closable_ = true;
    bool guarded_ = false;
};

} // namespace vumo::studio
