#include "workbench/app/windows/page_window.hpp"

#include <QCloseEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QWebEngineNavigationRequest>
#include <algorithm>

#include "platform/log.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/windows/qt_text.hpp"

namespace vumo::studio {
namespace {

constexpr platform::Logger logger{"vumo_studio_lib::window"};
constexpr platform::Logger page_logger{"webview"};

constexpr QColor background(0x2F, 0x30, 0x2F);

class Page final : public QWebEnginePage {
public:
    Page(QWebEngineProfile& profile, QWidget& window) : QWebEnginePage(&profile, &window), window_(window) {}

protected:
    /// A page forwards its own console. What it never gets to see is an error that nobody caught.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (level == ErrorMessageLevel && message.startsWith("Uncaught")) {
            page_logger.error("[{}:{}] {}", source.toStdString(), line, message.toStdString());
        }
    }

    void javaScriptAlert(const QUrl& /*origin*/, const QString& text) override {
        ask(QMessageBox::Information, text, QMessageBox::Ok);
    }

    bool javaScriptConfirm(const QUrl& /*origin*/, const QString& text) override {
        return ask(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }

private:
    int ask(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, window_.windowTitle(), text, buttons, &window_);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::WindowModal);
        return box.exec();
    }

    QWidget& window_;
};

QSize fitted(Size size, QSize room) {
    return {qRound(std::min<double>(size.width, room.width())), qRound(std::min<double>(size.height, room.height()))};
}

bool same_origin(const QUrl& first, const QUrl& second) {
    return first.matches(second, QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

PageWindow::PageWindow(QWebEngineProfile& profile, const WindowSize& size) : resizable_(size.minimum.has_value()) {
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(to_qt(product_name));
    setContextMenuPolicy(Qt::PreventContextMenu);
    setPage(new Page(profile, *this));
    // The window's own colour shows wherever the page has not drawn yet, such as on a newly uncovered edge.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
    page()->setBackgroundColor(background);
    place(size);

    const auto appear = [this] {
        show();
        activateWindow();
        setFocus();
    };
    connect(this, &QWebEngineView::loadFinished, this, appear, Qt::SingleShotConnection);
    connect(this, &QWebEngineView::renderProcessTerminated, this, [this](auto /*status*/, int exit_code) {
        logger.error("A window's page ended with code {}", exit_code);
        // The page drew the only close button there was.
        close_unasked();
    });
}

void PageWindow::show_pages(const QUrl& start_page) {
    connect(page(), &QWebEnginePage::navigationRequested, this, [start_page](QWebEngineNavigationRequest& request) {
        if (!same_origin(request.url(), start_page)) {
            request.reject();
        }
    });
    load(start_page);
}

void PageWindow::forget_page() {
    guarded_ = false;
    closable_ = true;
}

void PageWindow::request_close() {
    if (guarded_) {
        emit close_requested();
    } else {
        close_unasked();
    }
}

void PageWindow::close_unasked() {
    // Some dialogs run an event loop of their own further up the stack, and must have left it before we go.
    if (auto* const dialog = open_dialog()) {
        dialog->reject();
        QMetaObject::invokeMethod(this, &PageWindow::close_unasked, Qt::QueuedConnection);
        return;
    }
    hide();
    deleteLater();
}

void PageWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (closable_ && open_dialog() == nullptr) {
        request_close();
    }
}

void PageWindow::resizeEvent(QResizeEvent* event) {
    QWebEngineView::resizeEvent(event);
    emit resized();
}

void PageWindow::changeEvent(QEvent* event) {
    QWebEngineView::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        emit resized();
    }
}

void PageWindow::place(const WindowSize& size) {
    const auto work_area = screen()->availableGeometry();
    const auto inner = fitted(size.inner, work_area.size());
    if (size.minimum) {
        setMinimumSize(fitted(*size.minimum, work_area.size()));
    } else {
        setFixedSize(inner);
    }
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, inner, work_area));
}

QDialog* PageWindow::open_dialog() const {
    const auto dialogs = findChildren<QDialog*>();
    const auto found = std::ranges::find_if(dialogs, &QDialog::isVisible);
    return found == dialogs.end() ? nullptr : *found;
}

} // namespace vumo::studio
