#include "workbench/app/windows/window_set.hpp"

#include <QGuiApplication>
#include <QThreadPool>

#include "workbench/app/bridge/bridge.hpp"
#include "workbench/app/windows/page_window.hpp"
#include "workbench/app/windows/qt_text.hpp"

namespace vumo::studio {

WindowSet::WindowSet(const std::string& pages_url) : pages_url_(to_qt(pages_url)) {}

WindowSet::~WindowSet() {
    // A file that a page is saving is saved to its end.
    QThreadPool::globalInstance()->waitForDone();
    for (const auto& [label, window] : windows_) {
        window->disconnect(this);
        delete window;
    }
}

bool WindowSet::open(const WindowRequest& request) {
    if (QGuiApplication::screens().isEmpty()) {
        return false;
    }
    auto* const window = new PageWindow(profile_, window_size(request.config.mode));
    windows_[request.label] = window;
    connect(window, &QObject::destroyed, this, [this, label = request.label, on_closed = request.on_closed] {
        windows_.erase(label);
        on_closed();
    });
    Bridge::attach(*window, request.config);
    window->show_pages(pages_url_);
    return true;
}

void WindowSet::close(const std::string& label) {
    if (const auto found = windows_.find(label); found != windows_.end()) {
        found->second->close();
    }
}

} // namespace vumo::studio
