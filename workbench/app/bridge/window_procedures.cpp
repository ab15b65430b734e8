#include <QGuiApplication>
#include <QWindow>

#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "workbench/app/bridge/procedures.hpp"
#include "workbench/app/windows/page_window.hpp"

namespace vumo::studio {
namespace {

/// Makes a procedure without a result of a plain action on the window.
template <void (*action)(PageWindow&, const Call&)>
void act(Bridge& bridge, const Call& call) {
    action(bridge.window(), call);
    call.answer();
}

void set_title(PageWindow& window, const Call& call) {
    window.setWindowTitle(call.text("title"));
}

void set_closable(PageWindow& window, const Call& call) {
    window.set_closable(call.flag("closable"));
}

void minimize(PageWindow& window, const Call& /*call*/) {
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
}

void toggle_maximize(PageWindow& window, const Call& /*call*/) {
    if (window.is_resizable()) {
        window.setWindowState(window.windowState() ^ Qt::WindowMaximized);
    }
}

/// The page's call takes a moment. Without the button held, the window would cling to the pointer until a click.
bool can_follow_pointer(const PageWindow& window) {
    return window.windowHandle() != nullptr && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void start_dragging(PageWindow& window, const Call& /*call*/) {
    if (can_follow_pointer(window)) {
        window.windowHandle()->startSystemMove();
    }
}

void start_resizing(PageWindow& window, const Call& call) {
    static const std::map<QString, Qt::Edges> edges{
        {"top", Qt::TopEdge},
        {"bottom", Qt::BottomEdge},
        {"left", Qt::LeftEdge},
        {"right", Qt::RightEdge},
        {"top-left", Qt::TopEdge | Qt::LeftEdge},
        {"top-right", Qt::TopEdge | Qt::RightEdge},
        {"bottom-left", Qt::BottomEdge | Qt::LeftEdge},
        {"bottom-right", Qt::BottomEdge | Qt::RightEdge},
    };
    const auto edge = edges.find(call.text("edge"));
    if (edge == edges.end()) {
        throw Refusal("There is no such edge");
    }
    if (window.is_resizable() && can_follow_pointer(window)) {
        window.windowHandle()->startSystemResize(edge->second);
    }
}

void guard_close(PageWindow& window, const Call& /*call*/) {
    window.guard_closing();
}

void request_close(PageWindow& window, const Call& /*call*/) {
    window.request_close();
}

void destroy(PageWindow& window, const Call& /*call*/) {
    window.close_unasked();
}

void set_icon(Bridge& bridge, const Call& call) {
    const auto kind = call.text("icon").toStdString();
    if (kind != "default" && kind != "dff") {
        throw Refusal("There is no such icon");
    }
    const auto file = platform::read_file(platform::program_data_folder() / "resources" / (kind + "_icon.png"));
    if (!file) {
        throw Refusal(file.error().message);
    }
    const auto bytes = QByteArray::fromStdString(*file);
    QPixmap picture;
    if (!picture.loadFromData(bytes, "PNG")) {
        throw Refusal("The icon is not a PNG picture");
    }
    bridge.window().setWindowIcon(picture);
    call.answer("data:image/png;base64," + QString::fromLatin1(bytes.toBase64()));
}

void is_resizable(Bridge& bridge, const Call& call) {
    call.answer(bridge.window().is_resizable());
}

void is_maximized(Bridge& bridge, const Call& call) {
    call.answer(bridge.window().isMaximized());
}

} // namespace

Procedures window_procedures() {
    return {
        {"window_set_title", act<set_title>},
        {"window_set_icon", set_icon},
        {"window_set_closable", act<set_closable>},
        {"window_is_resizable", is_resizable},
        {"window_is_maximized", is_maximized},
        {"window_minimize", act<minimize>},
        {"window_toggle_maximize", act<toggle_maximize>},
        {"window_start_dragging", act<start_dragging>},
        {"window_start_resizing", act<start_resizing>},
        {"window_guard_close", act<guard_close>},
        {"window_close", act<request_close>},
        {"window_destroy", act<destroy>},
    };
}

} // namespace vumo::studio
