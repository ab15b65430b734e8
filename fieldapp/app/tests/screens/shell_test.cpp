#include "fieldapp/app/tests/support/scripted_window.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

const QString connectionNotice = "Connection to VUMO bus required";

class Shell : public ScriptedWindow {
protected:
    bool sideBarReaches(int width) {
        return ui.eventually([&] { return ui.find("sideBar")->width() == width; });
    }

    /// The middle of an entry's icon, or of its label.
    QPoint entry(const QString& name, int x = 30) { return {x, ui.centerOf(ui.item("sideBar/" + name)).y()}; }
};

TEST_F(Shell, EveryScreenOpensAndThoseThatNeedTheBusAreCoveredWithoutIt) {
    const std::tuple<QString, Screen, bool> screens[]{
        {"search", Screen::search, true},      {"seqAddr", Screen::seqAddr, true},  {"info", Screen::info, false},
        {"settings", Screen::settings, false}, {"connect", Screen::connect, false},
    };
    for (const QSize size : {MainWindow::preferredSize, MainWindow::smallestSize}) {
        ui.resize(size);
        for (const auto& [name, screen, needsBus] : screens) {
            ui.click(entry(name));
            EXPECT_EQ(app.states.navigation.currentScreen(), screen);
            EXPECT_EQ(ui.find(connectionNotice) != nullptr, needsBus) << name.toStdString();
            ui.screenshot(QString("%1-%2").arg(name).arg(size.width()));
        }
    }
    ui.click(entry("search"));
    app.connect();
    EXPECT_TRUE(ui.lacks(connectionNotice));
}

TEST_F(Shell, SideBarGrowsUnderARestingPointerOnly) {
    const auto isExpanded = [&] {
        return ui.find("sideBar")->findChild<QObject*>("model")->property("isExpanded").toBool();
    };
    ui.hover(entry("info"));
    app.clock.advance(499ms);
    ui.hover(QPoint(600, 400));
    app.clock.advance(1s);
    EXPECT_FALSE(isExpanded());

    // A click on an icon starts the wait again.
    ui.hover(entry("info"));
    app.clock.advance(400ms);
    ui.click(entry("info"));
    app.clock.advance(499ms);
    EXPECT_FALSE(isExpanded());
    app.clock.advance(1ms);
    ASSERT_TRUE(sideBarReaches(289));
    ui.screenshot("side-bar");

    ui.click(entry("settings", 150));
    EXPECT_EQ(app.states.navigation.currentScreen(), Screen::settings);
    ASSERT_TRUE(sideBarReaches(58));

    // Below the last entry is outside.
    ui.hover(entry("connect"));
    app.clock.advance(500ms);
    EXPECT_TRUE(isExpanded());
    ui.hover(QPoint(30, 500));
    EXPECT_FALSE(isExpanded());
}

} // namespace
} // namespace vumo::field
