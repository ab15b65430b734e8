#include "workbench/app/bridge/bridge.hpp"

#include <QJsonDocument>
#include <QWebChannel>

#include "workbench/app/bridge/procedures.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/windows/page_window.hpp"

namespace vumo::studio {
namespace {

const Procedures& all_procedures() {
    static const auto all = [] {
        Procedures procedures;
        for (auto group : {api_procedures(), window_procedures(), dialog_procedures(), system_procedures()}) {
            procedures.merge(group);
        }
        return procedures;
    }();
    return all;
}

} // namespace

Bridge::Bridge(PageWindow& window, WindowConfig config)
    : QObject(&window), window_(window), config_(std::move(config)), file_scope_(local_data_folder()) {}

void Bridge::attach(PageWindow& window, WindowConfig config) {
    auto* const bridge = new Bridge(window, std::move(config));
    connect(&window, &PageWindow::close_requested, bridge, [bridge] { emit bridge->happened("close_requested"); });
    connect(&window, &PageWindow::resized, bridge, [bridge] { emit bridge->happened("resized"); });

    auto* const channel = new QWebChannel(window.page());
    channel->registerObject("shell", bridge);
    window.page()->setWebChannel(channel);
}

void Bridge::greet() {
    window_.forget_page();
}

void Bridge::invoke(const QString& id, const QString& procedure, const QString& arguments) {
    const Call call(*this, id, QJsonDocument::fromJson(arguments.toUtf8()).object());
    const auto found = all_procedures().find(procedure.section('.', -1).toStdString());
    if (found == all_procedures().end()) {
        call.refuse("message `" + procedure.toStdString() + "` not found");
        return;
    }
    call.attempt([&] { found->second(*this, call); });
}

} // namespace vumo::studio
