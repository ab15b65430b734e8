// The least that a program with Qt's web view can be. It says when it has started and when its page has loaded.

#include <QApplication>
#include <QLoggingCategory>
#include <QWebEngineView>
#include <cstdio>

namespace {

void say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // The web engine reports all its settings at each start, which would break up the table of figures.
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
    const QApplication application(argc, argv);
    say("started");

    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, [] { say("loaded"); });
    view.setHtml("<p>Loaded</p>");
    view.resize(1460, 800);
    view.show();
    return QApplication::exec();
}
